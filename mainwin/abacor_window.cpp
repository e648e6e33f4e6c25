#include "mainwin/abacor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSystemTrayIcon>

#include "mainwin/art/pictures.h"
#include "mainwin/click_label.h"
#include "mainwin/information_area.h"
#include "mainwin/layout_builder.h"
#include "mainwin/layout_table.h"
#include "mainwin/mini_strip.h"
#include "mainwin/tape_panel.h"
#include "mainwin/twips.h"
#include "mainwin/voice_loader.h"
#include "mainwin/window_names.h"

namespace abacor {
namespace {

bool (*g_tray_check)() = &QSystemTrayIcon::isSystemTrayAvailable;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

void set_text_if_changed(QLabel* box, const std::string& text) {
    const QString value = q(text);
    if (box->text() != value) box->setText(value);
}

void select_text(QComboBox* list, const std::string& text) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(list->findText(q(text)));
}

}  // namespace

const QString& Abacor::tray_tooltip() {
    static const QString tooltip = QStringLiteral("Zelwin桌面计算器  4.0");
    return tooltip;
}

void Abacor::set_tray_check(bool (*check)()) {
    g_tray_check = check;
}

Abacor::Abacor(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Abacor"));
    setAttribute(Qt::WA_QuitOnClose, false);  // closing for F2 must not end the program
    resize(twips::to_pixels(twips::kDesignWidth), twips::to_pixels(twips::kDesignHeight));
    layout::build_part(layout::Part::keypad, this);

    T_Show_ = findChild<QLabel*>(QStringLiteral("T_Show"));
    T_Sign_ = findChild<QLabel*>(QStringLiteral("T_Sign"));
    T_SoundSign_ = findChild<QLabel*>(QStringLiteral("T_SoundSign"));
    T_Memory_ = findChild<QLabel*>(QStringLiteral("T_Memory"));
    Combo_Cut_ = findChild<QComboBox*>(QStringLiteral("Combo_Cut"));
    Combo_Dot_ = findChild<QComboBox*>(QStringLiteral("Combo_Dot"));
    C_AutoCopy_ = findChild<QCheckBox*>(QStringLiteral("C_AutoCopy"));
    C_AutoLoad_ = findChild<QCheckBox*>(QStringLiteral("C_AutoLoad"));

    name_window(this, MiniStrip::caption().trimmed());
    hide_tooltips_with(this);
    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &Abacor::Timer1_Timer);
    hook_capture();
    wire_controls();
    qApp->installEventFilter(this);
}

Abacor::~Abacor() {
    qApp->removeEventFilter(this);
    save_tape();
    // The tab shows the calculator's tape: it goes before the calculator does.
    delete tape_panel_;
    tape_panel_ = nullptr;
    remove_tray_icon();
}

void Abacor::wire_controls() {
    for (const KeySpec& key : key_table()) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(key.id));
        Q_ASSERT_X(button != nullptr, "wire_controls", "every key of the table has its button");
        connect(button, &QPushButton::clicked, this, [this, &key] {
            calc_.Press(key);
            mirror();
        });
    }
    connect(Combo_Cut_, &QComboBox::activated, this, [this] {
        calc_.SetRoundingMode(Combo_Cut_->currentText().toStdString());
        mirror();
    });
    connect(Combo_Dot_, &QComboBox::activated, this,
            [this] { calc_.SetPlaces(Combo_Dot_->currentText().toStdString()); });
    connect(C_AutoCopy_, &QCheckBox::clicked, this,
            [this](bool ticked) { calc_.SetAutoCopy(ticked); });
    connect(C_AutoLoad_, &QCheckBox::clicked, this, [this](bool ticked) {
        calc_.SetAutoLoad(ticked);
        mirror();
    });
    auto* mini = findChild<ClickLabel*>(QStringLiteral("L_Mini"));
    auto* exit = findChild<ClickLabel*>(QStringLiteral("L_Exit"));
    L_Mini_ = mini;
    L_Exit_ = exit;
    connect(mini, &ClickLabel::clicked, this, &Abacor::L_Mini_Click);
    connect(exit, &ClickLabel::clicked, this, &Abacor::exit_program);
    connect(&drag_, &WindowDrag::finished, this, &Abacor::dock_after_drag);

    T_Show_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(T_Show_, &QWidget::customContextMenuRequested, this, &Abacor::show_display_menu);
    tape_save_timer_.setSingleShot(true);
    connect(&tape_save_timer_, &QTimer::timeout, this, &Abacor::save_tape);
    connect(this, &Abacor::informationAreaBuilt, this, &Abacor::build_tape_panel);
    // The tape is written at exit and when the desktop session ends.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Abacor::save_tape);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { save_tape(); });

    hook_mouse();
}

void Abacor::Show() {
    if (isVisible()) return;
    if (loaded_) reset_controls_to_layout();
    Form_Load();
    loaded_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
    // Right after the window is on the screen, before its first paint: like any window, it
    // loads its fonts for painting, not before it appears.
    QTimer::singleShot(0, this, &Abacor::fit_to_fonts);
}

void Abacor::fit_to_fonts() {
    for (const layout::ControlRow& row : layout::main_window_controls()) {
        if (QWidget* w = findChild<QWidget*>(q(row.name))) layout::fit_to_fonts(row, w);
    }
}

void Abacor::reset_controls_to_layout() {
    resize(twips::to_pixels(twips::kDesignWidth), twips::to_pixels(twips::kDesignHeight));
    for (const layout::ControlRow& row : layout::main_window_controls()) {
        if (QWidget* w = findChild<QWidget*>(q(row.name))) layout::apply_layout_state(row, w);
    }
    // The first tab again, in the platform's window-text colour.
    if (findChild<QWidget*>(QStringLiteral("T_SM")) != nullptr) {
        information_area::activate_tab(this, information_area::Tab::instructions);
    }
}

void Abacor::Form_Load() {
    // 1. Topmost: the window flags keep it above other windows for its whole life.
    // 2. The notification-area icon.
    add_tray_icon();
    // 3. The narrow width.
    resize(twips::to_pixels(twips::kNarrowWidth), height());
    // 4.-6. EntryActive, the operator indicator, the two lists and GrandTotal.
    if (loaded_) {
        calc_.Reload();
    } else {
        calc_.Form_Load();
    }
    // 7. The three panels share T_SM's place.
    stack_information_panels();
    mirror();
}

void Abacor::stack_information_panels() {
    QWidget* sm = findChild<QWidget*>(QStringLiteral("T_SM"));
    if (sm == nullptr) return;  // the area is not built yet; building it stacks them
    for (const char* name : {"T_BQ", "T_KJJ"}) {
        if (QWidget* panel = findChild<QWidget*>(QString::fromLatin1(name))) {
            panel->move(panel->x(), sm->y());
        }
    }
}

QWidget* Abacor::ensure_information_area() {
    if (auto* area = findChild<QWidget*>(QStringLiteral("Shape1"))) return area;
    // Built the first time it is needed: the narrow window never shows it, and its fonts,
    // texts and pictures would only slow the start.
    layout::build_part(layout::Part::information_area, this);
    if (auto* image = findChild<QLabel*>(QStringLiteral("Image1")))
        image->setPixmap(logo_picture());
    for (const char* name : {"L_Web", "L_Email"}) {
        if (QWidget* link = findChild<QWidget*>(QString::fromLatin1(name))) {
            link->setCursor(pen_cursor());
        }
    }
    information_area::wire(this);
    if (loaded_) stack_information_panels();
    if (isVisible()) fit_to_fonts();
    emit informationAreaBuilt();
    return findChild<QWidget*>(QStringLiteral("Shape1"));
}

void Abacor::add_tray_icon() {
    if (tray_ != nullptr || !g_tray_check()) return;
    tray_ = new QSystemTrayIcon(program_icon(), this);
    tray_->setToolTip(tray_tooltip());
    // No menu and no reaction to clicks: the icon only shows that the calculator runs.
    tray_->show();
}

void Abacor::remove_tray_icon() {
    if (tray_ == nullptr) return;
    tray_->hide();
    delete tray_;
    tray_ = nullptr;
}

void Abacor::run(void (Calculator::*operation)()) {
    (calc_.*operation)();
    mirror();
}

void Abacor::mirror() {
    const Controls& c = calc_.controls();
    set_text_if_changed(T_Show_, c.T_Show);
    set_text_if_changed(T_Sign_, c.T_Sign);
    T_Sign_->setVisible(c.T_Sign_visible);
    set_text_if_changed(T_Memory_, c.T_Memory);
    T_SoundSign_->setVisible(c.T_SoundSign_visible);
    select_text(Combo_Cut_, c.Combo_Cut);
    select_text(Combo_Dot_, c.Combo_Dot);
    Combo_Dot_->setEnabled(c.Combo_Dot_enabled);
    C_AutoCopy_->setChecked(c.C_AutoCopy);
    C_AutoLoad_->setChecked(c.C_AutoLoad);
    if (c.Timer1_enabled != timer1_.isActive()) {
        if (c.Timer1_enabled) {
            timer1_.start();
        } else {
            timer1_.stop();
        }
    }
    tape_changed();
}

void Abacor::start_prompt(std::string_view name, std::string_view type) {
    // Loaded on the first prompt that plays: audio costs nothing until voice is used.
    if (!player_tried_) {
        player_tried_ = true;
        player_ = load_prompt_player();
    }
    if (player_) player_->start_prompt(name, type);
}

void Abacor::write_clipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(q(text));
}

void Abacor::focus_window() {
    activateWindow();
}

void Abacor::request_window_action(WindowAction action) {
    switch (action) {
        case WindowAction::help:
            Cmd_Help_Click();
            break;
        case WindowAction::swap:
            swap_windows();
            break;
        case WindowAction::exit:
            exit_program();
            break;
        case WindowAction::tape:
            show_tape_tab();
            break;
    }
}

void Abacor::exit_program() {
    // L_Exit_Click and Alt+F4: the close removes the icon, then the program ends at once.
    if (mini_strip_) mini_strip_->hide();
    close();
    QCoreApplication::quit();
}

void Abacor::swap_windows() {
    if (!swap_handler_) return;
    closing_for_swap_ = true;
    close();
    closing_for_swap_ = false;
    swap_handler_();
}

void Abacor::closeEvent(QCloseEvent* event) {
    // Form_QueryUnload: the icon goes; the close is never refused.
    remove_tray_icon();
    timer1_.stop();
    event->accept();
    if (!closing_for_swap_) QCoreApplication::quit();
}

}  // namespace abacor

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
#include "mainwin/twips.h"
#include "mainwin/voice_loader.h"

namespace abacor {
namespace {

struct KeyBinding {
    const char* name;
    void (Calculator::*click)();
};

constexpr KeyBinding kKeys[] = {
    {"Cmd_0", &Calculator::Cmd_0_Click},
    {"Cmd_1", &Calculator::Cmd_1_Click},
    {"Cmd_2", &Calculator::Cmd_2_Click},
    {"Cmd_3", &Calculator::Cmd_3_Click},
    {"Cmd_4", &Calculator::Cmd_4_Click},
    {"Cmd_5", &Calculator::Cmd_5_Click},
    {"Cmd_6", &Calculator::Cmd_6_Click},
    {"Cmd_7", &Calculator::Cmd_7_Click},
    {"Cmd_8", &Calculator::Cmd_8_Click},
    {"Cmd_9", &Calculator::Cmd_9_Click},
    {"Cmd_00", &Calculator::Cmd_00_Click},
    {"Cmd_Dot", &Calculator::Cmd_Dot_Click},
    {"Cmd_Back", &Calculator::Cmd_Back_Click},
    {"Cmd_Sign", &Calculator::Cmd_Sign_Click},
    {"Cmd_Clean", &Calculator::Cmd_Clean_Click},
    {"Cmd_CleanAll", &Calculator::Cmd_CleanAll_Click},
    {"Cmd_Addition", &Calculator::Cmd_Addition_Click},
    {"Cmd_Subtration", &Calculator::Cmd_Subtration_Click},
    {"Cmd_Multiplication", &Calculator::Cmd_Multiplication_Click},
    {"Cmd_Division", &Calculator::Cmd_Division_Click},
    {"Cmd_Amount", &Calculator::Cmd_Amount_Click},
    {"Cmd_Percent", &Calculator::Cmd_Percent_Click},
    {"Cmd_Evolution", &Calculator::Cmd_Evolution_Click},
    {"Cmd_Add", &Calculator::Cmd_Add_Click},
    {"Cmd_Save", &Calculator::Cmd_Save_Click},
    {"Cmd_Read", &Calculator::Cmd_Read_Click},
    {"Cmd_CM", &Calculator::Cmd_CM_Click},
    {"Cmd_GT", &Calculator::Cmd_GT_Click},
    {"Cmd_Sound", &Calculator::Cmd_Sound_Click},
    {"Cmd_Help", &Calculator::Cmd_Help_Click},
};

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

    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &Abacor::Timer1_Timer);
    wire_controls();
    qApp->installEventFilter(this);
}

Abacor::~Abacor() {
    qApp->removeEventFilter(this);
    remove_tray_icon();
}

void Abacor::wire_controls() {
    for (const KeyBinding& key : kKeys) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(key.name));
        connect(button, &QPushButton::clicked, this, [this, click = key.click] { run(click); });
    }
    connect(Combo_Cut_, &QComboBox::activated, this, [this] {
        calc_.controls.Combo_Cut = Combo_Cut_->currentText().toStdString();
        run(&Calculator::Combo_Cut_Click);
    });
    connect(Combo_Dot_, &QComboBox::activated, this,
            [this] { calc_.controls.Combo_Dot = Combo_Dot_->currentText().toStdString(); });
    connect(C_AutoCopy_, &QCheckBox::clicked, this,
            [this](bool ticked) { calc_.controls.C_AutoCopy = ticked; });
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

    hook_mouse();
}

void Abacor::Show() {
    if (isVisible()) return;
    forget_sliver();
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
    const Controls& c = calc_.controls;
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
}

void Abacor::Timer1_Timer() {
    // The text arrives later, read off the UI thread; a read still out makes this tick a no-op.
    clipboard_reader_.request([this](const std::string& text) {
        if (!calc_.controls.Timer1_enabled) return;  // capture was switched off meanwhile
        calc_.Timer1_Timer(text);
        mirror();
    });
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
    forget_sliver();  // closed out of sight: the sliver goes with the window
    event->accept();
    if (!closing_for_swap_) QCoreApplication::quit();
}

}  // namespace abacor

#include "mainwin/abacor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QWindow>

#include "mainwin/art/pictures.h"
#include "mainwin/click_label.h"
#include "mainwin/dock_geometry.h"
#include "mainwin/docking.h"
#include "mainwin/info_texts.h"
#include "mainwin/information_area.h"
#include "mainwin/key_translation.h"
#include "mainwin/layout_builder.h"
#include "mainwin/layout_table.h"
#include "mainwin/mini_strip.h"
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

int twips_to_pixels(int twips) {
    return layout::to_pixels(twips);
}

// Hover colours of the window buttons: normal, and while the mouse is over them.
const QColor kMiniNormal(128, 128, 128);
const QColor kMiniHover(64, 64, 64);
const QColor kExitNormal(192, 0, 0);
const QColor kExitHover(255, 0, 0);

void set_background(QWidget* w, const QColor& colour) {
    if (w == nullptr || w->palette().color(QPalette::Window) == colour) return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
}

// Hands the mouse events of the controls it watches to the window.
class MouseHook : public QObject {
  public:
    MouseHook(QObject* parent, std::function<bool(QWidget*, QEvent*)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
            case QEvent::Enter:
                return handler_(static_cast<QWidget*>(watched), event);
            default:
                return false;
        }
    }

  private:
    std::function<bool(QWidget*, QEvent*)> handler_;
};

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
    resize(twips_to_pixels(layout::kDesignWidth), twips_to_pixels(layout::kDesignHeight));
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

bool Abacor::control_mouse_event(QWidget* control, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter) {
        // Window managers that keep part of every window on the screen leave more than the
        // sliver: the mouse entering whatever is left brings the window back.
        if (control == this && !drag_.active() && out_of_sight()) ToggleDockedHide();
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (drag_.active()) {
        // The control that took the press gets every move until the release.
        if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            drag_.follow(mouse->globalPosition());
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            drag_.release();
        }
        return true;
    }
    if (type == QEvent::MouseButtonRelease) return false;
    // A control that ignores its press or move passes it on to the window; only a place where
    // no control lies is the window's background (the shapes let the mouse through).
    if (control == this && childAt(mouse->position().toPoint()) != nullptr) return false;
    const QString& name = control->objectName();

    if (type == QEvent::MouseMove) {
        if (control == this || control == T_Show_) {  // Form_MouseMove, T_Show_MouseMove
            take_focus();
            set_button_hover(false, false);
        } else if (control == L_Mini_) {
            set_button_hover(true, false);
        } else if (control == L_Exit_) {
            set_button_hover(false, true);
        } else if (name.startsWith(QLatin1String("Pic_")) &&
                   control->rect().contains(
                       control->mapFromGlobal(mouse->globalPosition().toPoint()))) {
            // (A move queued before the window slid away is not over the strip any more.)
            if (name == QLatin1String("Pic_shang")) set_button_hover(false, false);
            ToggleDockedHide();
        }
        return true;
    }
    // A press, the second press of a double-click too. The window buttons click themselves.
    if (control == L_Mini_ || control == L_Exit_) return false;
    if (control == T_Show_ || control == T_Memory_) take_focus();  // for any button
    const bool handle = control == this || control == T_Show_ || control == T_Memory_ ||
                        name == QLatin1String("L_Logo") || name == QLatin1String("Pic_shang") ||
                        name == QLatin1String("Pic_xia");
    if (handle && mouse->button() == Qt::LeftButton) DragAndDock(mouse->globalPosition());
    return true;
}

void Abacor::take_focus() {
    if (!isActiveWindow()) activateWindow();
}

void Abacor::DragAndDock(QPointF global_press) {
    // 1. The window follows the mouse until the button is released; then dock_after_drag.
    drag_.start(global_press);
}

void Abacor::dock_after_drag() {
    // 2.-5. Free, or docked at the top, left or right edge.
    dock_screen_ = screen();
    const QRect area = dock_screen_area();
    const DockState next = abacor::DragAndDock(dock_geometry::to_twips(area.width()),
                                               dock_geometry::read(*this, area, docked_));
    docked_ = next.docked;
    dock_geometry::apply(*this, area, next);
}

void Abacor::ToggleDockedHide() {
    if (!isVisible() || minimised_ || drag_.active()) return;
    const QRect area = dock_screen_area();
    const HideToggle next = abacor::ToggleDockedHide(dock_geometry::to_twips(area.width()),
                                                     dock_geometry::read(*this, area, docked_));
    if (next.take_focus) take_focus();
    dock_geometry::apply(*this, area, next.state);
}

bool Abacor::out_of_sight() const {
    const QRect area = dock_screen_area();
    return DockedOutOfSight(dock_geometry::to_twips(area.width()),
                            dock_geometry::read(*this, area, docked_));
}

void Abacor::Form_LostFocus() {
    // Only ever out of sight, and without taking the focus back: a window that grabbed the
    // focus again, or came out, whenever the user turned to another program would fight them.
    if (!isVisible() || minimised_ || drag_.active()) return;
    if (out_of_sight()) return;
    const QRect area = dock_screen_area();
    dock_geometry::apply(*this, area,
                         abacor::ToggleDockedHide(dock_geometry::to_twips(area.width()),
                                                  dock_geometry::read(*this, area, docked_))
                             .state);
}

QRect Abacor::dock_screen_area() const {
    QScreen* s = docked_ && dock_screen_ != nullptr ? dock_screen_.data() : screen();
    if (s == nullptr) s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->geometry() : QRect();
}

void Abacor::set_button_hover(bool mini_hover, bool exit_hover) {
    set_background(L_Mini_, mini_hover ? kMiniHover : kMiniNormal);
    set_background(L_Exit_, exit_hover ? kExitHover : kExitNormal);
}

void Abacor::L_Mini_Click() {
    // 1. The narrow width, which closes the information area.
    resize(twips_to_pixels(twips::kNarrowWidth), height());
    // 2.-4. The desktop draws no strip for a minimised window without a taskbar entry, so a
    // strip of our own stands in for the bordered, minimised, captioned window.
    minimised_ = true;
    setWindowTitle(MiniStrip::caption());
    if (!mini_strip_) {
        mini_strip_ = std::make_unique<MiniStrip>();
        connect(mini_strip_.get(), &MiniStrip::restoreRequested, this, &Abacor::restore_from_strip);
        // Closing the strip closes the calculator it stands for, which ends the program.
        connect(mini_strip_.get(), &MiniStrip::closeRequested, this, [this] {
            mini_strip_->hide();
            exit_program();
        });
    }
    mini_strip_->showNear(this);
    hide();
    // 5.
    set_background(L_Mini_, kMiniNormal);
}

void Abacor::restore_from_strip() {
    minimised_ = false;
    show();
    raise();
    activateWindow();
    // The restore changes the window's state: the resize rule gives it its normal look back.
    Form_Resize();
}

void Abacor::Form_Resize() {
    if (!isVisible()) return;  // hidden: minimised to the strip, or closed
    const WindowShowState state = minimised_ || isMinimized() ? WindowShowState::Minimised
                                  : isMaximized()             ? WindowShowState::Maximised
                                                              : WindowShowState::Normal;
    if (!ResizeRuleApplies(state, dock_geometry::to_twips(frameGeometry().width()))) return;
    if (!windowTitle().isEmpty()) setWindowTitle(QString());
    const QSize normal(twips_to_pixels(twips::kNarrowWidth), twips_to_pixels(twips::kNormalHeight));
    if (size() != normal) resize(normal);
}

void Abacor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Abacor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) Form_LostFocus();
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

    // The window itself (its background), the drag handles, the edge strips and the window
    // buttons; mouse tracking where a move without a button matters.
    auto* hook =
        new MouseHook(this, [this](QWidget* w, QEvent* e) { return control_mouse_event(w, e); });
    setMouseTracking(true);
    installEventFilter(hook);
    for (const char* name : {"L_Logo", "T_Memory", "T_Show", "Pic_shang", "Pic_xia", "Pic_zuo",
                             "Pic_you", "L_Mini", "L_Exit"}) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
        w->setMouseTracking(true);
        w->installEventFilter(hook);
    }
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
    resize(twips_to_pixels(layout::kDesignWidth), twips_to_pixels(layout::kDesignHeight));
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
    resize(twips_to_pixels(layout::kNarrowWidth), height());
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

void Abacor::Cmd_Help_Click() {
    ensure_information_area();
    // 1. The version line.
    if (auto* version = findChild<QLabel*>(QStringLiteral("L_Ver"))) {
        version->setText(QString::fromUtf8(info::kVersionLine));
    }
    // 2.-3. Narrow <-> wide; docked at the right edge it stays flush with that edge.
    const QRect area = dock_screen_area();
    DockState next = dock_geometry::read(*this, area, docked_);
    const HelpWidth help = ToggleHelpWidth(dock_geometry::to_twips(area.width()), next);
    next.width = help.width;
    next.left = help.left;
    dock_geometry::apply(*this, area, next);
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

bool Abacor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // Keys reach the window's QWindow before any control: seeing them there means each key is
    // handled once, whichever control has the focus.
    if (watched != windowHandle() || windowHandle() == nullptr) return false;
    return route_key(event);
}

bool Abacor::route_key(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (event->type() == QEvent::KeyPress) {
        if (key->key() == Qt::Key_Escape) {
            run(&Calculator::Escape);
            return true;
        }
        if (modifiers & Qt::AltModifier) return false;  // Alt combinations type nothing
        const char16_t character = typed_character(key->key(), key->text());
        if (character == 0) return false;
        calc_.Form_KeyPress(character);
        mirror();
        // A routed character is the calculator's; a focused list must not act on it too.
        return is_routed_character(character);
    }
    if (key->isAutoRepeat()) return false;  // letters act once, on the real release
    const int code = virtual_key_code(key->key(), modifiers);
    if (code == 0) return false;
    calc_.Form_KeyUp(code, modifier_mask(modifiers));
    if (isVisible()) mirror();
    return false;
}

}  // namespace abacor

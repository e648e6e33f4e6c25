// The main window and the mouse: dragging, edge docking and auto-hide, the window buttons and
// the mini strip, the resize rule and the help key's width.
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <functional>

#include "mainwin/geometry/dock_geometry.h"
#include "mainwin/geometry/docking.h"
#include "mainwin/geometry/twips.h"
#include "mainwin/layout/info_texts.h"
#include "mainwin/platform/display_server.h"
#include "mainwin/window/abacor_window.h"
#include "mainwin/window/mini_strip.h"

namespace abacor {
namespace {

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
                return handler_(static_cast<QWidget*>(watched), event);
            default:
                return false;
        }
    }

  private:
    std::function<bool(QWidget*, QEvent*)> handler_;
};

}  // namespace

void Abacor::hook_mouse() {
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

bool Abacor::control_mouse_event(QWidget* control, QEvent* event) {
    const QEvent::Type type = event->type();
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
    // The window follows the mouse until the button is released; docking waits for the drop
    // (dock_after_drag), so that passing near an edge never snaps the window there.
    drag_.start(global_press);
}

void Abacor::dock_after_drag() {
    // Where the window system alone places windows, the window has no place to dock.
    if (!display_server().places_windows()) return;
    // Dropped near the top, left or right edge it docks there; anywhere else it stays free.
    dock_screen_ = screen();
    const QRect area = dock_screen_area();
    const DockEdges edges =
        dock_screen_ != nullptr ? dock_geometry::open_edges(*dock_screen_) : DockEdges{};
    const DockState next = abacor::DragAndDock(twips::to_twips(area.width()), dock_state(), edges);
    docked_ = next.docked;
    set_dock_state(next);
}

void Abacor::ToggleDockedHide() {
    if ((!isVisible() && !sliver_state_) || minimised_ || drag_.active()) return;
    if (!display_server().places_windows()) return;
    const QRect area = dock_screen_area();
    const HideToggle next = abacor::ToggleDockedHide(twips::to_twips(area.width()), dock_state());
    // Out of sight the window cannot take the focus: it does so as it comes back.
    if (next.take_focus && isVisible()) take_focus();
    set_dock_state(next.state, next.take_focus);
}

void Abacor::touch_sliver() {
    if (sliver_state_ && !drag_.active()) ToggleDockedHide();
}

DockState Abacor::dock_state() const {
    if (sliver_state_) return *sliver_state_;
    return dock_geometry::read(*this, dock_screen_area(), docked_);
}

void Abacor::set_dock_state(const DockState& next, bool activate) {
    const QRect area = dock_screen_area();
    if (next.hidden) {
        if (!sliver_window_) {
            sliver_window_ = new dock_geometry::SliverWindow(*this, [this] { touch_sliver(); });
        }
        sliver_state_ = next;
        sliver_window_->hide_window(area, next, activate);
        return;
    }
    const bool was_hidden = sliver_state_.has_value();
    sliver_state_.reset();
    if (was_hidden && sliver_window_ != nullptr) {
        sliver_window_->show_window(area, next, activate);
    } else {
        dock_geometry::apply(*this, area, next);
    }
}

void Abacor::leave_sliver() {
    if (!sliver_state_) return;
    const QRect area = dock_screen_area();
    set_dock_state(abacor::ToggleDockedHide(twips::to_twips(area.width()), *sliver_state_).state);
}

void Abacor::forget_sliver() {
    sliver_state_.reset();
    if (sliver_window_ != nullptr) sliver_window_->forget();
}

void Abacor::Form_LostFocus() {
    // Only ever out of sight, and without taking the focus back: a window that grabbed the
    // focus again, or came out, whenever the user turned to another program would fight them.
    if (!isVisible() || minimised_ || drag_.active() || sliver_state_) return;
    if (!display_server().places_windows()) return;
    const QRect area = dock_screen_area();
    set_dock_state(abacor::ToggleDockedHide(twips::to_twips(area.width()), dock_state()).state);
}

QRect Abacor::dock_screen_area() const {
    QScreen* s = docked_ && dock_screen_ != nullptr ? dock_screen_.data() : screen();
    if (s == nullptr) s = QGuiApplication::primaryScreen();
    return s != nullptr ? dock_geometry::docking_area(*s) : QRect();
}

void Abacor::set_button_hover(bool mini_hover, bool exit_hover) {
    set_background(L_Mini_, mini_hover ? kMiniHover : kMiniNormal);
    set_background(L_Exit_, exit_hover ? kExitHover : kExitNormal);
}

void Abacor::L_Mini_Click() {
    leave_sliver();
    // Narrow first: the strip stands in for the keypad, not for the information area.
    resize(twips::to_pixels(twips::kNarrowWidth), height());
    // The desktop draws no strip for a minimised window without a taskbar entry, so a strip of
    // our own stands in for the bordered, minimised, captioned window.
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
    // The pointer left the button with the window: its hover colour would stay till the return.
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
    if (!isVisible()) return;   // hidden: minimised to the strip, or closed
    if (sliver_state_) return;  // out of sight, shrunk to the sliver
    const WindowShowState state = minimised_ || isMinimized() ? WindowShowState::Minimised
                                  : isMaximized()             ? WindowShowState::Maximised
                                                              : WindowShowState::Normal;
    if (!ResizeRuleApplies(state, twips::to_twips(frameGeometry().width()))) return;
    if (!windowTitle().isEmpty()) setWindowTitle(QString());
    const QSize normal(twips::to_pixels(twips::kNarrowWidth),
                       twips::to_pixels(twips::kNormalHeight));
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

void Abacor::Cmd_Help_Click() {
    ensure_information_area();
    // The version line is filled in when help is asked for.
    if (auto* version = findChild<QLabel*>(QStringLiteral("L_Ver"))) {
        version->setText(QString::fromUtf8(info::kVersionLine));
    }
    // Narrow and wide in turn; docked at the right edge it stays flush with that edge.
    const QRect area = dock_screen_area();
    DockState next = dock_state();
    // Widened it never hides: out of sight, it comes out first.
    if (next.hidden) next = abacor::ToggleDockedHide(twips::to_twips(area.width()), next).state;
    const HelpWidth help = ToggleHelpWidth(twips::to_twips(area.width()), next);
    next.width = help.width;
    next.left = help.left;
    set_dock_state(next);
}

}  // namespace abacor

#include "mainwin/geometry/dock_controller.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>

#include "mainwin/geometry/twips.h"
#include "mainwin/platform/display_server.h"

namespace abacor {
namespace {
Q_LOGGING_CATEGORY(docking_log, "abacor.docking")
}  // namespace

DockController::DockController(QWidget& window, std::function<bool()> minimised)
    : window_(window), minimised_(std::move(minimised)), drag_(window) {
    connect(&drag_, &WindowDrag::finished, this, &DockController::dock_after_drag);
    // Often enough for a hand that stops at the edge, rare enough to cost nothing.
    edge_watch_.setInterval(100);
    connect(&edge_watch_, &QTimer::timeout, this, [this] {
        if (edge_beyond_.contains(QCursor::pos())) touch_sliver();
    });
}

DockController::~DockController() {
    // The sliver calls back here: it goes first.
    delete sliver_window_.data();
}

void DockController::start_drag(QPointF global_press) {
    drag_.start(global_press);
}

void DockController::dock_after_drag() {
    // Where the window system alone places windows, the window has no place to dock.
    if (!display_server().places_windows()) return;
    dock_screen_ = window_.screen();
    const QRect area = dock_screen_area();
    const DockEdges edges =
        dock_screen_ != nullptr ? dock_geometry::open_edges(*dock_screen_) : DockEdges{};
    const DockState next = abacor::DragAndDock(twips::to_twips(area.width()), dock_state(), edges);
    docked_ = next.docked;
    qCDebug(docking_log, "dropped at (%d, %d) twips: %s", next.left, next.top,
            next.docked ? "docked" : "not docked");
    set_dock_state(next);
}

void DockController::toggle_out_of_sight() {
    if ((!window_.isVisible() && !sliver_state_) || minimised_() || drag_.active()) return;
    if (!display_server().places_windows()) return;
    const QRect area = dock_screen_area();
    const HideToggle next = abacor::ToggleDockedHide(twips::to_twips(area.width()), dock_state());
    // Out of sight the window cannot take the focus: it does so as it comes back.
    if (next.take_focus && window_.isVisible()) take_focus();
    set_dock_state(next.state, next.take_focus);
}

void DockController::touch_sliver() {
    if (sliver_state_ && !drag_.active()) toggle_out_of_sight();
}

void DockController::take_focus() {
    if (!window_.isActiveWindow()) window_.activateWindow();
}

DockState DockController::dock_state() const {
    if (sliver_state_) return *sliver_state_;
    return dock_geometry::read(window_, dock_screen_area(), docked_);
}

void DockController::set_dock_state(const DockState& next, bool activate) {
    const QRect area = dock_screen_area();
    if (next.hidden != sliver_state_.has_value())
        qCDebug(docking_log, "%s", next.hidden ? "out of sight" : "back in sight");
    if (next.hidden) {
        if (!sliver_window_) {
            sliver_window_ = new dock_geometry::SliverWindow(window_, [this] { touch_sliver(); });
        }
        sliver_state_ = next;
        sliver_window_->hide_window(area, next, activate);
        watch_edge(next);
        return;
    }
    const bool was_hidden = sliver_state_.has_value();
    sliver_state_.reset();
    edge_watch_.stop();
    if (was_hidden && sliver_window_ != nullptr) {
        sliver_window_->show_window(area, next, activate);
    } else {
        dock_geometry::apply(window_, area, next);
    }
}

void DockController::leave_sliver() {
    if (!sliver_state_) return;
    const QRect area = dock_screen_area();
    set_dock_state(abacor::ToggleDockedHide(twips::to_twips(area.width()), *sliver_state_).state);
}

void DockController::watch_edge(const DockState& hidden) {
    QScreen* screen = docked_ && dock_screen_ != nullptr ? dock_screen_.data() : window_.screen();
    edge_beyond_ =
        screen != nullptr && sliver_window_ != nullptr
            ? dock_geometry::edge_beyond_sliver(*screen, hidden, sliver_window_->geometry())
            : QRect();
    if (edge_beyond_.isEmpty()) {
        edge_watch_.stop();
        return;
    }
    qCDebug(docking_log, "a panel lies beyond the sliver: the edge is watched");
    edge_watch_.start();
}

void DockController::forget_sliver() {
    edge_watch_.stop();
    sliver_state_.reset();
    if (sliver_window_ != nullptr) sliver_window_->forget();
}

void DockController::focus_lost() {
    // Only ever out of sight, and without taking the focus back: a window that grabbed the
    // focus again, or came out, whenever the user turned to another program would fight them.
    if (!window_.isVisible() || minimised_() || drag_.active() || sliver_state_) return;
    if (!display_server().places_windows()) return;
    const QRect area = dock_screen_area();
    set_dock_state(abacor::ToggleDockedHide(twips::to_twips(area.width()), dock_state()).state);
}

void DockController::toggle_help_width() {
    const QRect area = dock_screen_area();
    DockState next = dock_state();
    // Widened it never hides: out of sight, it comes out first.
    if (next.hidden) next = abacor::ToggleDockedHide(twips::to_twips(area.width()), next).state;
    // Docked at the right edge it stays flush with that edge.
    const HelpWidth help = ToggleHelpWidth(twips::to_twips(area.width()), next);
    next.width = help.width;
    next.left = help.left;
    set_dock_state(next);
}

QRect DockController::dock_screen_area() const {
    QScreen* s = docked_ && dock_screen_ != nullptr ? dock_screen_.data() : window_.screen();
    if (s == nullptr) s = QGuiApplication::primaryScreen();
    return s != nullptr ? dock_geometry::docking_area(*s) : QRect();
}

}  // namespace abacor

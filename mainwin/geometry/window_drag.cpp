#include "mainwin/geometry/window_drag.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "mainwin/platform/display_server.h"

namespace abacor {

WindowDrag::WindowDrag(QWidget& window) : window_(window) {
    release_watch_.setInterval(30);
    connect(&release_watch_, &QTimer::timeout, this, &WindowDrag::watch_for_release);
}

void WindowDrag::start(QPointF global_press) {
    active_ = true;
    system_move_ = false;
    grab_offset_ = global_press.toPoint() - window_.frameGeometry().topLeft();
    QWindow* handle = window_.windowHandle();
    if (!display_server().places_windows() && handle != nullptr && handle->startSystemMove()) {
        // The compositor owns the pointer until the button comes up; the release may never
        // reach this window, so the button state is watched as well.
        system_move_ = true;
        release_watch_.start();
    }
}

void WindowDrag::follow(QPointF global_mouse) {
    if (!active_ || system_move_) return;
    const QPoint target = global_mouse.toPoint() - grab_offset_;
    if (target != window_.frameGeometry().topLeft()) window_.move(target);
}

void WindowDrag::release() {
    if (!active_) return;
    active_ = false;
    system_move_ = false;
    release_watch_.stop();
    emit finished();
}

void WindowDrag::watch_for_release() {
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) release();
}

}  // namespace abacor

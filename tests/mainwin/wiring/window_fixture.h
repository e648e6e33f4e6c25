// A shown main window for the wiring tests, with helpers that drive it as the window system
// would: mouse moves without a button reach the control under the pointer, presses and drags
// go to the control pressed.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <memory>

#include "mainwin/abacor_window.h"
#include "mainwin/twips.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor::testing {

// Twips of the design to logical pixels, as the window places its controls.
inline int px(int twips) {
    return twips::to_pixels(twips);
}

class WindowFixture : public MainWindowFixture {
  protected:
    // The mouse moves, no button held, to a point of `w` (its centre by default); the
    // window system delivers the move to whatever lies there. A move to where the pointer
    // already is delivers nothing.
    void hover(QWidget* w, QPoint local = {}) {
        if (local.isNull()) local = w->rect().center();
        hover_at(w->mapToGlobal(local));
    }
    void hover_at(QPoint global) {
        QTest::mouseMove(window_.get(), window_->mapFromGlobal(global));
        QTest::qWait(0);
    }

    // A left press on `handle`, the mouse moving in a few steps by `by` and the release.
    void drag(QWidget* handle, QPoint by, QPoint local = {}) {
        if (local.isNull()) local = handle->rect().center();
        const QPoint start = handle->mapToGlobal(local);
        QTest::mousePress(handle, Qt::LeftButton, {}, local);
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(handle, handle->mapFromGlobal(start + by * step / 4));
            QTest::qWait(0);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(start + by));
        QTest::qWait(0);
    }
    // Drags by `handle` so that the window's top-left corner lands on `target` (screen
    // coordinates).
    void drag_window_to(QWidget* handle, QPoint target) {
        drag(handle, target - window_->frameGeometry().topLeft());
    }

    QRect screen() const { return window_->screen()->geometry(); }
    QPoint position() const { return window_->frameGeometry().topLeft(); }
    bool strip_shown(const char* name) {
        return !window_->findChild<QWidget*>(QString::fromLatin1(name))->isHidden();
    }
};

}  // namespace abacor::testing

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

#include "mainwin/geometry/twips.h"
#include "mainwin/window/abacor_window.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor::testing {

// Twips of the design to logical pixels, as the window places its controls.
inline int px(int twips) {
    return twips::to_pixels(twips);
}

class WindowFixture : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The pointer of the last test may still rest where this one first hovers (a move to
        // where it is delivers nothing), or still hold a button whose release went to a window
        // that had gone: each test starts with no button held, on the window's background, with
        // the window buttons in their normal colours.
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, kBackground);
        }
        hover(window_.get(), kBackground);
    }

    // A place of the window where no control lies, between the logo block and the keys.
    static inline const QPoint kBackground{twips::to_pixels(120) + 2, twips::to_pixels(2347) + 2};

    // The mouse moves, no button held, to a point of `w` (its centre by default); the
    // window system delivers the move to whatever lies there: the sliver of a window out of
    // sight, else the window. A move to where the pointer already is delivers nothing.
    void hover(QWidget* w, QPoint local = {}) {
        if (local.isNull()) local = w->rect().center();
        hover_at(w->mapToGlobal(local));
    }
    void hover_at(QPoint global) {
        QWidget* target = window_.get();
        if (QWidget* s = sliver();
            s != nullptr && s->isVisible() && s->geometry().contains(global)) {
            target = s;
        }
        QTest::mouseMove(target, target->mapFromGlobal(global));
        QTest::qWait(0);
    }

    // The small window that stands at the edge while the window is out of sight.
    QWidget* sliver() const { return window_->findChild<QWidget*>(QStringLiteral("Sliver")); }
    // What the calculator shows on the screen: the window, or only the sliver.
    QRect on_screen() const {
        if (window_->isVisible()) return window_->frameGeometry();
        QWidget* s = sliver();
        return s != nullptr && s->isVisible() ? s->frameGeometry() : QRect();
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

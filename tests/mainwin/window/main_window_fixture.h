// A shown main window for widget tests, driven as a user would: clicks by object name and
// keys sent to the window's QWindow, which hands them to the focused control.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <initializer_list>
#include <memory>

#include "mainwin/window/abacor_window.h"
#include "tests/support/waits.h"

namespace abacor {

// Right-clicks `on` and hands the open menu to `use`; the menu is closed after.
inline void with_context_menu(QWidget* on, const std::function<void(QMenu&)>& use) {
    const QPoint at = on->rect().center();
    bool seen = false;
    QTimer watch;  // the menu runs a loop of its own: watched from there
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || seen) return;
        seen = true;
        use(*menu);
        menu->close();
    });
    watch.start(1);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
    QApplication::sendEvent(on, &click);
    watch.stop();
    ASSERT_TRUE(seen) << "no menu opened";
}

class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override { open(false); }
    void TearDown() override {
        window_.reset();
        Abacor::set_tray_check(&QSystemTrayIcon::isSystemTrayAvailable);
    }

    void open(bool with_tray) {
        Abacor::set_tray_check(with_tray ? +[] { return true; } : +[] { return false; });
        window_ = std::make_unique<Abacor>();
        window_->set_swap_handler([this] { ++swaps_; });
        const testing::PaintCount painted(window_.get());
        window_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // As a user finds it: drawn once, and what the first paint queued (the tape file's
        // read, the icon's look for a tray) done.
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.count() > 0; }, testing::kPatience));
        QTest::qWait(0);
        // The icon comes once the window has drawn itself.
        if (with_tray) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return window_->tray_icon() != nullptr; },
                                        testing::kPatience));
        }
    }
    // Capture ticks every kTestTickMs from the next start of its timer on.
    void short_capture_tick() { window_->Timer1().setInterval(testing::kTestTickMs); }

    template <class W = QWidget>
    W* control(const char* name) {
        auto* w = window_->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    void clicks(std::initializer_list<const char*> names) {
        for (const char* name : names) click(name);
    }
    void type(const char* text) {
        for (const char* c = text; *c != 0; ++c) QTest::keyClick(window_->windowHandle(), *c);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(window_->windowHandle(), k, m);
    }
    QString display() { return control<QLabel>("T_Show")->text(); }
    QString memory() { return control<QLabel>("T_Memory")->text(); }

    std::unique_ptr<Abacor> window_;
    int swaps_ = 0;
};

}  // namespace abacor

// What widget tests wait for instead of a fixed time: a paint, a number of timer ticks, any
// condition, each within a deadline long enough for a sanitized build on a busy machine. A pass
// waits no longer than the condition takes.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace abacor::testing {

// The deadline for anything a test waits for; only a fault comes near it.
constexpr int kPatience = 10000;

// The capture tick in tests: short, so that a test sees many ticks in the time one real tick
// (a second) takes. Set through the window's Timer1() before capture is switched on.
constexpr int kTestTickMs = 50;

// Counts the paints a widget receives from now on.
class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return count_; }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

  private:
    int count_ = 0;
};

// Counts a timer's timeouts from now on.
class TickCount {
  public:
    explicit TickCount(QTimer& timer) {
        connection_ = QObject::connect(&timer, &QTimer::timeout, [this] { ++count_; });
    }
    ~TickCount() { QObject::disconnect(connection_); }
    TickCount(const TickCount&) = delete;
    TickCount& operator=(const TickCount&) = delete;
    int count() const { return count_; }
    // True once `ticks` more timeouts have come, false at the deadline.
    bool wait_for(int ticks) {
        const int until = count_ + ticks;
        return QTest::qWaitFor([&] { return count_ >= until; }, kPatience);
    }

  private:
    QMetaObject::Connection connection_;
    int count_ = 0;
};

}  // namespace abacor::testing

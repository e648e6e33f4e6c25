// The longest gap between 10 ms ticks of the UI thread since the probe was made: a program that
// waits on something it should not shows as one long gap.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace abacor::testing {

class StallProbe {
  public:
    StallProbe() {
        ticks_.setInterval(10);
        QObject::connect(&ticks_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        clock_.start();
        ticks_.start();
    }

    // In milliseconds, the gap still open counted too.
    qint64 longest() const { return std::max(longest_, clock_.elapsed() - last_); }

  private:
    QElapsedTimer clock_;
    QTimer ticks_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

}  // namespace abacor::testing

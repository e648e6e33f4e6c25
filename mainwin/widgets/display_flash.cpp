#include "mainwin/widgets/display_flash.h"

#include <QWidget>

namespace abacor {
namespace {

constexpr int kFlashMs = 250;

}  // namespace

DisplayFlash::DisplayFlash(QWidget* display) : QObject(display), display_(display) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &DisplayFlash::end);
}

void DisplayFlash::flash() {
    if (!timer_.isActive()) {
        palette_ = display_->palette();
        QPalette flashed = palette_;
        flashed.setColor(QPalette::Window, QColor(255, 200, 200));
        display_->setPalette(flashed);
    }
    timer_.start(kFlashMs);
}

void DisplayFlash::end() {
    display_->setPalette(palette_);
}

}  // namespace abacor

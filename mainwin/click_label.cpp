#include "mainwin/click_label.h"

#include <QMouseEvent>

namespace abacor {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->setAccepted(pressed_);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool was_pressed = pressed_;
    pressed_ = false;
    if (event->button() != Qt::LeftButton || !was_pressed) {
        event->ignore();
        return;
    }
    event->accept();
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace abacor

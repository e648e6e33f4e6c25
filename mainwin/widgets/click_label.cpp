#include "mainwin/widgets/click_label.h"

#include <QKeyEvent>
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

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) space_down_ = true;
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && space_down_) {
        space_down_ = false;
        event->accept();
        click();
        return;
    }
    QLabel::keyReleaseEvent(event);
}

void ClickLabel::focusOutEvent(QFocusEvent* event) {
    space_down_ = false;  // the release goes elsewhere now
    QLabel::focusOutEvent(event);
}

}  // namespace abacor

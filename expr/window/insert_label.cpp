#include "expr/window/insert_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace abacor {

InsertLabel::InsertLabel(const QString& caption, QString inserts, QWidget* parent)
    : QLabel(caption, parent), inserts_(std::move(inserts)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    // Reached by Tab, not taken by a click: a click inserts into the entry box, which keeps the
    // focus and the caret.
    setFocusPolicy(Qt::TabFocus);
}

void InsertLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void InsertLabel::mouseReleaseEvent(QMouseEvent* event) {
    bool click = pressed_ && event->button() == Qt::LeftButton &&
                 rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

void InsertLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit hovered();
}

void InsertLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) space_down_ = true;
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void InsertLabel::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && space_down_) {
        space_down_ = false;
        event->accept();
        click();
        return;
    }
    QLabel::keyReleaseEvent(event);
}

void InsertLabel::focusOutEvent(QFocusEvent* event) {
    space_down_ = false;  // the release goes elsewhere now
    QLabel::focusOutEvent(event);
}

}  // namespace abacor

#include "expr/window/insert_label.h"

#include <QMouseEvent>

namespace abacor {

InsertLabel::InsertLabel(const QString& caption, QString inserts, QWidget* parent)
    : QLabel(caption, parent), inserts_(std::move(inserts)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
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

}  // namespace abacor

#include "expr/window/insert_label.h"

#include <QMouseEvent>

namespace abacor {

InsertLabel::InsertLabel(const QString& caption, QString inserts, QWidget* parent)
    : ClickLabel(caption, parent), inserts_(std::move(inserts)) {
    setMouseTracking(true);
    // Its presses are its own: none reaches the window behind it.
    setAttribute(Qt::WA_NoMousePropagation);
    // Reached by Tab, not taken by a click: a click inserts into the entry box, which keeps the
    // focus and the caret.
    setFocusPolicy(Qt::TabFocus);
}

void InsertLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit hovered();
}

}  // namespace abacor

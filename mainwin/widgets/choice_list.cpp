#include "mainwin/widgets/choice_list.h"

#include <QAbstractItemView>
#include <QEvent>

namespace abacor {

bool ChoiceList::popup_built() const {
    return findChild<QAbstractItemView*>() != nullptr;
}

void ChoiceList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !popup_built()) {
        QWidget::changeEvent(event);  // past QComboBox's handler, which would build the popup
        return;
    }
    QComboBox::changeEvent(event);
}

}  // namespace abacor

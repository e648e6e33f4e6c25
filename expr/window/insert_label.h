// A label of the expression window that inserts its text into the entry box when clicked.
#pragma once

#include <QString>

#include "mainwin/widgets/click_label.h"

namespace abacor {

class InsertLabel : public ClickLabel {
    Q_OBJECT
  public:
    InsertLabel(const QString& caption, QString inserts, QWidget* parent);

    const QString& inserts() const { return inserts_; }

  signals:
    // The pointer moved over the label.
    void hovered();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QString inserts_;
};

}  // namespace abacor

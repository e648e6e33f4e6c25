// A label that acts as a button: the window buttons, the tabs and the links.
#pragma once

#include <QLabel>

namespace abacor {

class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    // A left press and release inside the label.
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace abacor

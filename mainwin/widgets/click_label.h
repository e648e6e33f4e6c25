// A label that acts as a button: the window buttons, the tabs and the links.
#pragma once

#include <QLabel>

namespace abacor {

class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  public slots:
    // What a click does: Space on the focused label and a screen reader's press action.
    void click() { emit clicked(); }

  signals:
    // A left press and release inside the label, or click().
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Space clicks, on its release, as it does a push button.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool pressed_ = false;
    bool space_down_ = false;
};

}  // namespace abacor

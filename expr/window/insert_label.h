// A label of the expression window that inserts its text into the entry box when clicked.
#pragma once

#include <QLabel>
#include <QString>

namespace abacor {

class InsertLabel : public QLabel {
    Q_OBJECT
  public:
    InsertLabel(const QString& caption, QString inserts, QWidget* parent);

    const QString& inserts() const { return inserts_; }

  public slots:
    // What a click does: Space on the focused label and a screen reader's press action.
    void click() { emit clicked(); }

  signals:
    // A left press and release inside the label, or click().
    void clicked();
    // The pointer moved over the label.
    void hovered();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Space clicks, on its release, as it does a push button.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString inserts_;
    bool pressed_ = false;
    bool space_down_ = false;
};

}  // namespace abacor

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

  signals:
    // A left press and release inside the label.
    void clicked();
    // The pointer moved over the label.
    void hovered();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QString inserts_;
    bool pressed_ = false;
};

}  // namespace abacor

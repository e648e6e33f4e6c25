// A display box (T_Show, T_Memory): a read-only label that draws its text whole, in a smaller
// size when it must, or its newest characters behind "…" when even the smallest size is too
// wide. text() is always the whole text; the tooltip carries it while the box shows less.
#pragma once

#include <QLabel>

#include "mainwin/widgets/text_fit.h"

namespace abacor {

class DisplayBox : public QLabel {
    Q_OBJECT
    // The whole text, whatever the box shows of it.
    Q_PROPERTY(QString fullText READ full_text)
  public:
    // left and right: pixels kept free inside the box (the left one for what lies over it).
    DisplayBox(double floor_points, int left, int right, QWidget* parent = nullptr);

    QString full_text() const { return text(); }
    // What the box draws for its current text, width and font (fitted on demand).
    const text_fit::Fitted& fitted() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double floor_points_;
    int left_;
    int right_;
    mutable text_fit::Fitted fitted_;
    mutable QString fitted_text_;
    mutable QFont fitted_font_;
    mutable QFont shown_font_;  // the box's font at the fitted size, drawn until the next fit
    mutable int fitted_width_ = -1;
};

}  // namespace abacor

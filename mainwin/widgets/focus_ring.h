// The ring that shows which control has the keyboard focus. The keys' own frames are too faint
// to show it, so the ring is drawn over the window: a band around the control, on top of its
// neighbours, clipped to the window where the control touches its edge.
#pragma once

#include <QColor>
#include <QFocusFrame>

namespace abacor {

// A focus frame (screen readers skip it) that draws the ring itself.
class FocusRing : public QFocusFrame {
    Q_OBJECT
  public:
    // Dark blue: stands out on the keys' light faces, the window face and the white panel.
    static QColor colour() { return {0, 84, 200}; }
    // Band width outside the control, and how far it reaches into the control's edge.
    static constexpr int kOutside = 3;
    static constexpr int kInside = 1;

    explicit FocusRing(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace abacor

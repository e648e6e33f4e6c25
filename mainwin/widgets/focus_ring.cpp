#include "mainwin/widgets/focus_ring.h"

#include <QPainter>
#include <QProxyStyle>

namespace abacor {
namespace {

// The frame asks its style how far it reaches beyond the control and whether it lies above it.
class RingStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return FocusRing::kOutside;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_FocusFrame_AboveWidget) return 1;
        if (hint == SH_FocusFrame_Mask) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QStyle* ring_style() {
    // One for every ring, for the program's life; it follows the application's style.
    static QStyle* const style = new RingStyle;
    return style;
}

}  // namespace

FocusRing::FocusRing(QWidget* parent) : QFocusFrame(parent) {
    setObjectName(QStringLiteral("focus_ring"));
    setStyle(ring_style());
    hide();  // until a control takes the focus from the keyboard; a child would show with the
             // window
}

void FocusRing::paintEvent(QPaintEvent*) {
    // Where the control touches the window's edge, the part of the ring outside it is drawn
    // along the edge instead.
    QRect band = rect();
    if (parentWidget() != nullptr) {
        band &= QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size());
    }
    const int width = kOutside + kInside;
    QPainter painter(this);
    const QColor ring = colour();
    painter.fillRect(band.left(), band.top(), band.width(), width, ring);
    painter.fillRect(band.left(), band.bottom() - width + 1, band.width(), width, ring);
    painter.fillRect(band.left(), band.top(), width, band.height(), ring);
    painter.fillRect(band.right() - width + 1, band.top(), width, band.height(), ring);
}

}  // namespace abacor

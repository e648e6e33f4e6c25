#include "mainwin/widgets/display_box.h"

#include <QFontMetricsF>
#include <QPainter>

namespace abacor {

DisplayBox::DisplayBox(double floor_points, int left, int right, QWidget* parent)
    : QLabel(parent), floor_points_(floor_points), left_(left), right_(right) {}

const text_fit::Fitted& DisplayBox::fitted() const {
    const int width = contentsRect().width() - left_ - right_;
    if (width != fitted_width_ || text() != fitted_text_ || font() != fitted_font_) {
        fitted_width_ = width;
        fitted_text_ = text();
        fitted_font_ = font();
        const text_fit::Sizes sizes{font().pointSizeF(),
                                    std::min(floor_points_, font().pointSizeF())};
        fitted_ = text_fit::fit(text(), width, sizes, [this](double points, const QString& s) {
            if (points == font().pointSizeF())
                return QFontMetricsF(font(), this).horizontalAdvance(s);
            QFont f = font();
            f.setPointSizeF(points);
            return QFontMetricsF(f, this).horizontalAdvance(s);
        });
        // Made once per fit, not on every paint: a key repaints the box each time.
        shown_font_ = font();
        if (fitted_.points != font().pointSizeF()) shown_font_.setPointSizeF(fitted_.points);
    }
    return fitted_;
}

void DisplayBox::paintEvent(QPaintEvent*) {
    const text_fit::Fitted& shown = fitted();
    // The whole text where the box shows less of it; none (as the layout has it) otherwise.
    const QString tip = shown.whole ? QString() : text();
    if (toolTip() != tip) setToolTip(tip);
    if (text().isEmpty()) return;  // the background is the widget's own fill
    QPainter painter(this);
    painter.setFont(shown_font_);
    painter.setPen(palette().color(foregroundRole()));
    const QRect box = contentsRect().adjusted(left_, 0, -right_, 0);
    painter.drawText(box, (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, shown.shown);
}

}  // namespace abacor

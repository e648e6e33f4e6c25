#include "mainwin/widgets/display_box.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "engine/text/digit_grouping.h"
#include "mainwin/fonts/fonts.h"

namespace abacor {

DisplayBox::DisplayBox(double floor_points, int left, int right, QWidget* parent)
    : QLabel(parent), floor_points_(floor_points), left_(left), right_(right) {}

void DisplayBox::set_grouping(bool on) {
    if (grouping_ == on) return;
    grouping_ = on;
    drawn_stale_ = true;
    update();
}

void DisplayBox::set_padding(int places) {
    if (padding_ == places) return;
    padding_ = places;
    drawn_stale_ = true;
    update();
}

QString DisplayBox::drawn_text() const {
    if (!grouping_ && padding_ == 0) return text();
    // Remade only when the text or a choice changed: a paint reuses it.
    if (drawn_stale_ || text() != drawn_source_) {
        drawn_source_ = text();
        std::string drawn = padded_display_text(drawn_source_.toStdString(), padding_);
        if (grouping_) drawn = grouped_display_text(drawn);
        drawn_ = QString::fromStdString(drawn);
        drawn_stale_ = false;
    }
    return drawn_;
}

QString DisplayBox::tip() const {
    const text_fit::Fitted& shown = fitted();
    QString tip = shown.whole ? QString() : drawn_text();
    const QString note = tip_note_ ? tip_note_() : QString();
    if (!note.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + note;
    return tip;
}

bool DisplayBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && tip_note_) {
        const QString shown = tip();
        if (shown.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shown, this);
        }
        return true;
    }
    return QLabel::event(event);
}

QFont DisplayBox::font_for(const QString& text) const {
    const bool east_asian =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
    if (!east_asian) return font();
    QFont mixed = font();
    QStringList families = font().families();
    for (const QString& face : chinese_families()) {
        if (!families.contains(face)) families << face;
    }
    mixed.setFamilies(families);
    return mixed;
}

const text_fit::Fitted& DisplayBox::fitted() const {
    const int width = contentsRect().width() - left_ - right_;
    const QString drawn = drawn_text();
    if (width != fitted_width_ || drawn != fitted_text_ || font() != fitted_font_) {
        fitted_width_ = width;
        fitted_text_ = drawn;
        fitted_font_ = font();
        const QFont base = font_for(drawn);
        text_fit::Sizes sizes{base.pointSizeF(), std::min(floor_points_, base.pointSizeF())};
        const text_fit::Advance advance = [this, &base](double points, const QString& s) {
            if (points == base.pointSizeF()) return QFontMetricsF(base, this).horizontalAdvance(s);
            QFont f = base;
            f.setPointSizeF(points);
            return QFontMetricsF(f, this).horizontalAdvance(s);
        };
        fitted_ = text_fit::fit(drawn, width, sizes, advance);
        if (!fitted_.whole && drawn.size() != text().size()) {
            // The marks never cost a number its whole drawing: the floor gives way by their
            // share of the width, so what fits plain at the floor fits with them.
            const double marked = advance(sizes.floor, drawn);
            if (marked > 0) sizes.floor *= advance(sizes.floor, text()) / marked;
            fitted_ = text_fit::fit(drawn, width, sizes, advance);
        }
        // Made once per fit, not on every paint: a key repaints the box each time.
        shown_font_ = base;
        if (fitted_.points != base.pointSizeF()) shown_font_.setPointSizeF(fitted_.points);
    }
    return fitted_;
}

void DisplayBox::paintEvent(QPaintEvent*) {
    const text_fit::Fitted& shown = fitted();
    // What is drawn, whole, where the box shows less of it; none (as the layout has it)
    // otherwise.
    const QString tip = shown.whole ? QString() : drawn_text();
    if (toolTip() != tip) setToolTip(tip);
    if (text().isEmpty()) return;  // the background is the widget's own fill
    QPainter painter(this);
    painter.setFont(shown_font_);
    painter.setPen(palette().color(foregroundRole()));
    const QRect box = contentsRect().adjusted(left_, 0, -right_, 0);
    painter.drawText(box, (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, shown.shown);
}

}  // namespace abacor

// A display box (T_Show, T_Memory): a read-only label that draws its text whole, in a smaller
// size when it must, or its newest characters behind "…" when even the smallest size is too
// wide. text() is always the whole text as written, digit-group marks or not; the tooltip
// carries what is drawn while the box shows less.
#pragma once

#include <QLabel>
#include <functional>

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
    // The font that draws it, at the fitted size.
    const QFont& shown_font() const {
        (void)fitted();
        return shown_font_;
    }

    // Digit-group marks in the drawing only: "1234567.89" is drawn 1,234,567.89.
    void set_grouping(bool on);
    bool grouping() const noexcept { return grouping_; }
    // 补足小数位: drawn with at least `places` decimals (0: as written), 12.5 drawn 12.50.
    void set_padding(int places);
    // The text as drawn before any fitting: text(), padded, with the marks while grouping.
    QString drawn_text() const;
    // Lines the tooltip adds under what is drawn, asked for when the tooltip is about to show.
    void set_tip_note(std::function<QString()> note) { tip_note_ = std::move(note); }
    // The tooltip as it would show now: what is drawn while the box shows less, then the note.
    QString tip() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // The box's own face for numbers; a message of the engine's (Chinese) takes the Chinese
    // face after it, for the Simplified Chinese shapes. Only then does Qt ask fontconfig for
    // the fallbacks of a list of faces, a sort of every installed font.
    QFont font_for(const QString& text) const;

    double floor_points_;
    int left_;
    int right_;
    mutable text_fit::Fitted fitted_;
    mutable QString fitted_text_;
    mutable QFont fitted_font_;
    mutable QFont shown_font_;  // the box's font at the fitted size, drawn until the next fit
    mutable int fitted_width_ = -1;
    bool grouping_ = false;
    int padding_ = 0;
    mutable QString drawn_;            // drawn_text() for drawn_source_
    mutable QString drawn_source_;     // the text() drawn_ was made from
    mutable bool drawn_stale_ = true;  // grouping or padding changed since drawn_ was made
    std::function<QString()> tip_note_;
};

}  // namespace abacor

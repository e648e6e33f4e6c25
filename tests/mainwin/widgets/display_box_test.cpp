// The display boxes in the window: the whole text stays the box's text (and its tooltip while
// the box shows less); the drawn text is fitted to the box.
#include "mainwin/widgets/display_box.h"

#include <QFontMetricsF>
#include <QTest>

#include "engine/text/engine_texts.h"
#include "mainwin/fonts/fonts.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

using DisplayBoxTest = MainWindowFixture;

TEST_F(DisplayBoxTest, LongEntryShowsItsNewestDigitsAndKeepsTheWholeText) {
    auto* show = control<DisplayBox>("T_Show");
    ASSERT_NE(show, nullptr);
    const QString entry = QStringLiteral("1234567890").repeated(4);
    type(entry.toLatin1().constData());
    show->repaint();
    EXPECT_EQ(show->text(), entry);
    EXPECT_EQ(show->property("fullText").toString(), entry);
    const text_fit::Fitted& shown = show->fitted();
    ASSERT_FALSE(shown.whole);
    EXPECT_TRUE(shown.shown.startsWith(text_fit::kEllipsis));
    EXPECT_TRUE(entry.endsWith(shown.shown.mid(1)));
    EXPECT_EQ(show->toolTip(), entry);

    key(Qt::Key_Escape);  // AC: "0" fits at the layout's size and needs no tooltip
    show->repaint();
    EXPECT_TRUE(show->fitted().whole);
    EXPECT_DOUBLE_EQ(show->fitted().points, 26.25);
    EXPECT_TRUE(show->toolTip().isEmpty());
}

TEST_F(DisplayBoxTest, ResultsShrinkToFitWhole) {
    type("99999999999999*99999999999999=");
    auto* show = control<DisplayBox>("T_Show");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(display(), "9999999999999800000000000001");
    const text_fit::Fitted& shown = show->fitted();
    EXPECT_TRUE(shown.whole);
    EXPECT_LT(shown.points, 26.25);
    EXPECT_GE(shown.points, 13.5);
    QFont f = show->font();
    f.setPointSizeF(shown.points);
    // Clear of the indicators' 29 pixels and of a right margin.
    EXPECT_LE(QFontMetricsF(f, show).horizontalAdvance(display()), show->width() - 29 - 4);
}

TEST_F(DisplayBoxTest, MessagesAloneAddTheChineseFace) {
    // A font naming more than one face makes Qt sort every installed font when it loads: the
    // numbers keep the box's one face; a message's Han takes the Simplified Chinese face, not
    // whichever the locale's fallbacks would pick.
    auto* show = control<DisplayBox>("T_Show");
    ASSERT_NE(show, nullptr);
    ASSERT_EQ(show->font().families().size(), 1);
    type("12");
    EXPECT_EQ(show->shown_font().families(), show->font().families());
    type("/0=");
    ASSERT_EQ(display().toStdString(), kDivideByZeroText);
    EXPECT_EQ(show->shown_font().families(), show->font().families() + chinese_families());
    key(Qt::Key_Escape);
    EXPECT_EQ(show->shown_font().families(), show->font().families());
}

}  // namespace
}  // namespace abacor

// The display boxes in the window: the whole text stays the box's text (and its tooltip while
// the box shows less); the drawn text is fitted to the box.
#include "mainwin/widgets/display_box.h"

#include <QFontMetricsF>
#include <QTest>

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

}  // namespace
}  // namespace abacor

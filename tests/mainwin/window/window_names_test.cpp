// The main window's name for window lists, and tooltips that go with the window.
#include "mainwin/window/window_names.h"

#include <QToolTip>

#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

using WindowNamesTest = MainWindowFixture;

TEST_F(WindowNamesTest, NamedForPeopleWhileItsCaptionIsEmpty) {
    EXPECT_EQ(window_->windowTitle(), QString());  // the caption stays as the layout has it
    EXPECT_EQ(window_->windowHandle()->title(), QStringLiteral("Orvane桌面计算器"));
    window_->setWindowTitle(QStringLiteral("x"));
    EXPECT_EQ(window_->windowHandle()->title(), QStringLiteral("x"));
    window_->setWindowTitle(QString());
    EXPECT_EQ(window_->windowHandle()->title(), QStringLiteral("Orvane桌面计算器"));
}

TEST_F(WindowNamesTest, TooltipsGoWhenTheWindowMovesOrHides) {
    QWidget* key = control("Cmd_Amount");
    for (int round = 0; round < 2; ++round) {
        QToolTip::showText(key->mapToGlobal(QPoint(5, 5)), key->toolTip(), key);
        ASSERT_TRUE(QToolTip::isVisible());
        if (round == 0) {
            window_->move(window_->pos() + QPoint(0, -200));  // slid towards the top edge
        } else {
            window_->hide();
        }
        EXPECT_FALSE(QToolTip::isVisible()) << round;
    }
}

}  // namespace
}  // namespace abacor

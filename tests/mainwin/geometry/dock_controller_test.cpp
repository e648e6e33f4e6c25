// Docking on a bare window with only the three edge strips: the drop near an edge, hiding behind
// the sliver and coming back, the minimised window left alone, the help key's width.
#include "mainwin/geometry/dock_controller.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWidget>

#include "mainwin/geometry/twips.h"

namespace abacor {
namespace {

int px(int twips) {
    return twips::to_pixels(twips);
}

class DockControllerTest : public ::testing::Test {
  protected:
    DockControllerTest() {
        window_.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        for (const char* name : {"Pic_zuo", "Pic_you", "Pic_shang"}) {
            (new QWidget(&window_))->setObjectName(QString::fromLatin1(name));
        }
        window_.resize(px(twips::kNarrowWidth), px(twips::kNormalHeight));
        window_.move(screen().topLeft() + QPoint(100, 100));
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QRect screen() const { return window_.screen()->geometry(); }
    QPoint position() const { return window_.frameGeometry().topLeft(); }
    bool strip_shown(const char* name) const {
        return !window_.findChild<QWidget*>(QString::fromLatin1(name))->isHidden();
    }
    QWidget* sliver() const { return window_.findChild<QWidget*>(QStringLiteral("Sliver")); }
    // A press on the window, the mouse moved so that its corner lands on `corner`, the release.
    void drop_at(QPoint corner) {
        const QPoint press = position() + QPoint(20, 20);
        dock_.start_drag(press);
        dock_.follow(corner + QPoint(20, 20));
        dock_.release();
    }

    QWidget window_;
    bool minimised_ = false;
    DockController dock_{window_, [this] { return minimised_; }};
};

TEST_F(DockControllerTest, DocksWhereDroppedHidesBehindTheSliverAndComesBack) {
    const QRect s = screen();
    const int h = px(twips::kNormalHeight);
    drop_at(s.topLeft() + QPoint(8, 100));
    EXPECT_TRUE(dock_.Docked());
    EXPECT_EQ(position(), s.topLeft() + QPoint(0, 100));
    EXPECT_FALSE(strip_shown("Pic_zuo"));
    EXPECT_TRUE(strip_shown("Pic_you"));

    dock_.toggle_out_of_sight();
    EXPECT_TRUE(dock_.out_of_sight());
    EXPECT_FALSE(window_.isVisible());
    ASSERT_NE(sliver(), nullptr);
    EXPECT_TRUE(sliver()->isVisible());
    EXPECT_EQ(sliver()->geometry(), QRect(s.topLeft() + QPoint(0, 100), QSize(3, h)));

    dock_.toggle_out_of_sight();
    EXPECT_FALSE(dock_.out_of_sight());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(position(), s.topLeft() + QPoint(0, 100));

    // Losing the focus hides it; opening anew forgets the sliver.
    dock_.focus_lost();
    EXPECT_TRUE(dock_.out_of_sight());
    dock_.forget_sliver();
    EXPECT_FALSE(dock_.out_of_sight());
    EXPECT_FALSE(sliver()->isVisible());

    // Dropped in the middle it is free again, and free it never hides.
    window_.show();
    drop_at(s.topLeft() + QPoint(100, 100));
    EXPECT_FALSE(dock_.Docked());
    dock_.focus_lost();
    dock_.toggle_out_of_sight();
    EXPECT_TRUE(window_.isVisible());
}

TEST_F(DockControllerTest, AMinimisedWindowNeitherHidesNorComesOut) {
    drop_at(screen().topLeft() + QPoint(150, 5));
    ASSERT_TRUE(dock_.Docked());
    minimised_ = true;
    dock_.focus_lost();
    dock_.toggle_out_of_sight();
    EXPECT_FALSE(dock_.out_of_sight());
    minimised_ = false;
    dock_.toggle_out_of_sight();
    EXPECT_TRUE(dock_.out_of_sight());
    // Out of sight, the window comes back at its edge before it is minimised.
    dock_.leave_sliver();
    EXPECT_FALSE(dock_.out_of_sight());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(position(), screen().topLeft() + QPoint(150, 0));
}

TEST_F(DockControllerTest, TheHelpWidthComesOutOfSightAndStaysFlushAtTheRightEdge) {
    const QRect s = screen();
    drop_at(QPoint(s.right() + 1 - window_.width() - 8, s.top() + 90));
    ASSERT_TRUE(dock_.Docked());
    dock_.toggle_out_of_sight();
    ASSERT_TRUE(dock_.out_of_sight());

    dock_.toggle_help_width();
    EXPECT_FALSE(dock_.out_of_sight());
    EXPECT_EQ(window_.frameGeometry(),
              QRect(QPoint(s.right() + 1 - px(twips::kWideWidth), s.top() + 90),
                    QSize(px(twips::kWideWidth), px(twips::kNormalHeight))));
    dock_.toggle_help_width();
    EXPECT_EQ(window_.frameGeometry().right(), s.right());
    EXPECT_EQ(window_.width(), px(twips::kNarrowWidth));
}

}  // namespace
}  // namespace abacor

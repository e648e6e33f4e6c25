#include "mainwin/window/mini_strip.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace abacor {
namespace {

TEST(MiniStrip, ShowsTheCaptionWithItsFourBlanks) {
    MiniStrip strip;
    EXPECT_EQ(MiniStrip::caption(), QStringLiteral("Orvane桌面计算器    "));
    EXPECT_EQ(strip.windowTitle(), MiniStrip::caption());
    EXPECT_TRUE(strip.isWindow());
    EXPECT_TRUE(strip.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(strip.windowFlags() & Qt::FramelessWindowHint);
    // The caption fits: the strip is at least as wide as its text.
    EXPECT_GE(strip.width(), QFontMetrics(strip.font()).horizontalAdvance(MiniStrip::caption()));
}

TEST(MiniStrip, LeftDoubleClickHidesItAndAsksForTheRestore) {
    MiniStrip strip;
    strip.showNear(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    QSignalSpy restore(&strip, &MiniStrip::restoreRequested);

    QTest::mouseClick(&strip, Qt::LeftButton);
    QTest::mouseClick(&strip, Qt::RightButton);
    QTest::mouseDClick(&strip, Qt::RightButton);
    EXPECT_EQ(restore.count(), 0);
    EXPECT_TRUE(strip.isVisible());

    QTest::mouseDClick(&strip, Qt::LeftButton);
    EXPECT_EQ(restore.count(), 1);
    EXPECT_FALSE(strip.isVisible());

    // Shown again for the next minimise, it works again.
    strip.showNear(nullptr);
    QTest::mouseDClick(&strip, Qt::LeftButton);
    EXPECT_EQ(restore.count(), 2);
}

TEST(MiniStrip, EnterOrSpaceRestoresForTheKeyboard) {
    MiniStrip strip;
    strip.showNear(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    QSignalSpy restore(&strip, &MiniStrip::restoreRequested);
    QTest::keyClick(&strip, Qt::Key_A);
    EXPECT_EQ(restore.count(), 0);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        strip.showNear(nullptr);
        QTest::keyClick(&strip, key);
        EXPECT_FALSE(strip.isVisible());
    }
    EXPECT_EQ(restore.count(), 3);
}

TEST(MiniStrip, SitsAtTheBottomLeftOfTheScreen) {
    MiniStrip strip;
    strip.showNear(nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(strip.frameGeometry().left(), area.left());
    EXPECT_EQ(strip.geometry().bottom(), area.bottom());
}

TEST(MiniStrip, ADragMovesItWithoutRestoring) {
    MiniStrip strip;
    strip.showNear(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    QSignalSpy restore(&strip, &MiniStrip::restoreRequested);
    const QPoint start = strip.pos();
    QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&strip, QPoint(45, -25));
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(45, -25));
    EXPECT_EQ(strip.pos(), start + QPoint(40, -30));
    EXPECT_EQ(restore.count(), 0);
    EXPECT_TRUE(strip.isVisible());
}

TEST(MiniStrip, ACloseRequestLeavesItOpenAndIsReported) {
    MiniStrip strip;
    strip.showNear(nullptr);
    QSignalSpy close_requested(&strip, &MiniStrip::closeRequested);
    EXPECT_FALSE(strip.close());
    EXPECT_EQ(close_requested.count(), 1);
    EXPECT_TRUE(strip.isVisible());
}

}  // namespace
}  // namespace abacor

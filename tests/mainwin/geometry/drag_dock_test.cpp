// Dragging the window by its handles, the docking decision after the release, and auto-hide at
// the docked edge, driven by synthesized mouse events.
#include <QApplication>
#include <QPushButton>

#include "tests/mainwin/window/window_fixture.h"

namespace abacor::testing {
namespace {

class DragDock : public WindowFixture {};

TEST_F(DragDock, EveryHandleDragsTheWindowAndOtherControlsDoNot) {
    struct Case {
        const char* control;  // nullptr: the window's background
        bool drags;
    };
    const Case cases[] = {{nullptr, true},    {"L_Logo", true},  {"Pic_shang", true},
                          {"Pic_xia", true},  {"T_Show", true},  {"T_Memory", true},
                          {"Cmd_5", false},   {"Label2", false}, {"Pic_zuo", false},
                          {"Pic_you", false}, {"T_Sign", false}};
    control("T_Sign")->show();  // hidden after the load step; it lies over the display
    const QPoint centre = position();
    for (const Case& c : cases) {
        window_->move(centre);
        QWidget* handle = c.control != nullptr ? control(c.control) : window_.get();
        // The background: a place between the logo block and the keys where no control lies.
        const QPoint local = c.control != nullptr ? QPoint() : kBackground;
        ASSERT_TRUE(c.control != nullptr || window_->childAt(local) == nullptr);
        const QPoint before = position();
        drag(handle, QPoint(-30, 20), local);
        EXPECT_EQ(position(), c.drags ? before + QPoint(-30, 20) : before)
            << (c.control ? c.control : "background");
    }
    EXPECT_FALSE(window_->Docked());
}

TEST_F(DragDock, OnlyTheLeftButtonDragsTheDisplaysTakeTheFocusForAny) {
    for (const char* name : {"T_Show", "T_Memory"}) {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        const QPoint before = position();
        QTest::mousePress(control(name), Qt::RightButton);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get())) << name;
        QTest::mouseMove(control(name), QPoint(3, 3));
        QTest::mouseRelease(control(name), Qt::RightButton, {}, QPoint(3, 3));
        EXPECT_EQ(position(), before) << name;
    }
}

TEST_F(DragDock, ADropNearAnEdgeDocksThereAndHidesThatEdgesStrip) {
    const QRect s = screen();
    QWidget* logo = control("L_Logo");

    // Left edge: 150 twips (10 px) from it.
    drag_window_to(logo, s.topLeft() + QPoint(10, 100));
    EXPECT_EQ(position(), s.topLeft() + QPoint(0, 100));
    EXPECT_TRUE(window_->Docked());
    EXPECT_FALSE(strip_shown("Pic_zuo"));
    EXPECT_TRUE(strip_shown("Pic_you") && strip_shown("Pic_shang") && strip_shown("Pic_xia"));

    // A corner: the top wins and the left coordinate stays.
    drag_window_to(logo, s.topLeft() + QPoint(13, 13));
    EXPECT_EQ(position(), s.topLeft() + QPoint(13, 0));
    EXPECT_FALSE(strip_shown("Pic_shang"));
    EXPECT_TRUE(strip_shown("Pic_zuo"));

    // Away from every edge, the bottom of the screen included: free, and the strip hidden by
    // the last docking stays hidden.
    const QPoint bottom(s.center().x() - window_->width() / 2, s.bottom() + 1 - window_->height());
    drag_window_to(logo, bottom);
    EXPECT_EQ(position(), bottom);
    EXPECT_FALSE(window_->Docked());
    EXPECT_FALSE(strip_shown("Pic_shang"));

    // Right edge, 19 px (285 twips) away: exactly the docking distance docks.
    drag_window_to(logo, QPoint(s.right() + 1 - window_->width() - 19, s.top() + 100));
    EXPECT_EQ(position(), QPoint(s.right() + 1 - window_->width(), s.top() + 100));
    EXPECT_TRUE(window_->Docked());
    EXPECT_FALSE(strip_shown("Pic_you"));
    EXPECT_TRUE(strip_shown("Pic_shang") && strip_shown("Pic_zuo"));
}

// The window docked at each edge hides when the mouse crosses a visible strip, leaving the sliver
// of the 50 twips (3 px) of the far side at the edge, and comes back when the mouse touches that
// sliver.
TEST_F(DragDock, ADockedWindowHidesOverAStripAndComesBackFromTheSliver) {
    const QRect s = screen();
    const int w = window_->width();
    const int h = window_->height();
    struct Case {
        const char* edge;
        QPoint drop;
        QRect hidden;
        const char* leave_across;
        QPoint sliver_point;  // a point of the screen on the sliver
        QPoint shown;
    };
    const Case cases[] = {
        {"left", {5, 120}, {0, 120, 3, h}, "Pic_you", {1, 200}, {0, 120}},
        {"top", {150, 4}, {150, 0, w, 3}, "Pic_xia", {300, 1}, {150, 0}},
        {"right",
         {s.width() - w - 6, 90},
         {s.width() - 3, 90, 3, h},
         "Pic_zuo",
         {s.width() - 2, 150},
         {s.width() - w, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        drag_window_to(control("L_Logo"), s.topLeft() + c.drop);
        ASSERT_TRUE(window_->Docked());
        hover(control("Cmd_5"));  // inside: nothing moves
        EXPECT_EQ(position(), s.topLeft() + c.shown);
        hover(control(c.leave_across));
        EXPECT_FALSE(window_->isVisible());
        EXPECT_EQ(on_screen(), c.hidden.translated(s.topLeft()));
        hover_at(s.topLeft() + c.sliver_point);
        EXPECT_EQ(position(), s.topLeft() + c.shown);
        EXPECT_EQ(window_->size(), QSize(w, h));
        EXPECT_TRUE(window_->isActiveWindow());
    }
}

// Losing the focus slides a shown docked window out of sight without taking the focus back, and
// never brings a hidden one out over the program the user turned to.
TEST_F(DragDock, LosingTheFocusHidesADockedWindowButNeverShowsOne) {
    const QRect s = screen();
    const QPoint shown = s.topLeft() + QPoint(0, 60);
    const QRect hidden(s.topLeft() + QPoint(0, 60), QSize(3, window_->height()));
    drag_window_to(control("Pic_xia"), s.topLeft() + QPoint(4, 60));
    ASSERT_EQ(position(), shown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));

    QWidget other;  // another program's window, away from the calculator
    other.setGeometry(QRect(s.bottomRight() - QPoint(40, 40), QSize(30, 30)));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return on_screen() == hidden; }));
    // (The offscreen platform gives the focus to every window that shows, the sliver too; on
    // X11 it stays where the user put it.)
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(on_screen(), hidden);
    // Time for a focus request that must never come: nothing marks its absence.
    QTest::qWait(20);
    EXPECT_TRUE(other.isActiveWindow());

    hover_at(s.topLeft() + QPoint(1, 200));  // the sliver: out, with the focus
    EXPECT_EQ(position(), shown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    hover(control("Pic_shang"));  // away across the top strip: in again, still focused
    EXPECT_EQ(on_screen(), hidden);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(on_screen(), hidden);
}

TEST_F(DragDock, AWidenedWindowNeverHides) {
    const QRect s = screen();
    const QPoint shown = s.topLeft() + QPoint(0, 60);
    drag_window_to(control("L_Logo"), s.topLeft() + QPoint(4, 60));
    ASSERT_EQ(position(), shown);
    key(Qt::Key_F1);
    ASSERT_EQ(window_->width(), px(10500));
    hover(control("Pic_xia"));
    hover(control("Pic_you"));
    QWidget other;  // another program's window, away from the calculator
    other.setGeometry(QRect(s.bottomRight() - QPoint(40, 40), QSize(30, 30)));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(position(), shown);
    // Narrow again, it takes part once more.
    key(Qt::Key_F1);
    hover(control("Pic_you"), QPoint(2, 100));
    EXPECT_EQ(on_screen(), QRect(s.topLeft() + QPoint(0, 60), QSize(3, window_->height())));
}

TEST_F(DragDock, AFreeWindowIgnoresTheStrips) {
    const QPoint before = position();
    for (const char* strip : {"Pic_zuo", "Pic_you", "Pic_shang", "Pic_xia"}) {
        hover(control(strip));
        EXPECT_EQ(position(), before) << strip;
    }
}

}  // namespace
}  // namespace abacor::testing

// The window buttons: hover colours, L_Mini to the mini strip and back with the calculation
// untouched, the resize rule, and L_Exit and Alt+F4 ending the program after the icon went.
#include <QApplication>
#include <QPalette>
#include <QTimer>

#include "mainwin/window/mini_strip.h"
#include "tests/mainwin/window/window_fixture.h"

namespace abacor::testing {
namespace {

class WindowButtons : public WindowFixture {
  protected:
    QColor background(const char* name) { return control(name)->palette().color(QPalette::Window); }
    // {L_Mini, L_Exit} background colours.
    std::pair<QColor, QColor> colours() { return {background("L_Mini"), background("L_Exit")}; }
};

const QColor kMiniNormal(128, 128, 128), kMiniHover(64, 64, 64);
const QColor kExitNormal(192, 0, 0), kExitHover(255, 0, 0);

TEST_F(WindowButtons, HoverColoursChangeOnlyWhereTheMousePasses) {
    using Colours = std::pair<QColor, QColor>;
    EXPECT_EQ(colours(), Colours(kMiniNormal, kExitNormal));
    // Each step: where the mouse goes (nullptr: the background), the colours it leaves.
    const struct {
        const char* place;
        Colours after;
    } steps[] = {
        {"L_Exit", {kMiniNormal, kExitHover}},
        {"Cmd_7", {kMiniNormal, kExitHover}},  // a key changes nothing
        {"L_Logo", {kMiniNormal, kExitHover}},
        {nullptr, {kMiniNormal, kExitNormal}},
        {"L_Mini", {kMiniHover, kExitNormal}},
        {"L_Exit", {kMiniNormal, kExitHover}},
        {"L_Mini", {kMiniHover, kExitNormal}},
        {"Combo_Cut", {kMiniHover, kExitNormal}},
        {"T_Show", {kMiniNormal, kExitNormal}},
        {"L_Exit", {kMiniNormal, kExitHover}},
        {"Pic_shang", {kMiniNormal, kExitNormal}},
        {"L_Mini", {kMiniHover, kExitNormal}},
        {"Pic_xia", {kMiniHover, kExitNormal}},  // the other strips only sense for hiding
    };
    for (const auto& step : steps) {
        if (step.place != nullptr) {
            hover(control(step.place));
        } else {
            hover(window_.get(), kBackground);
        }
        EXPECT_EQ(colours(), step.after) << (step.place ? step.place : "background");
    }
}

TEST_F(WindowButtons, MiniStripStandsInAndRestoresTheCalculatorUntouched) {
    for (const char* c : {"Cmd_4", "Cmd_Multiplication", "Cmd_2", "Cmd_Amount", "Cmd_Save", "Cmd_1",
                          "Cmd_2", "Cmd_Addition", "Cmd_3"}) {
        click(c);
    }
    ASSERT_EQ(control<QLabel>("T_Memory")->text(), "8");
    key(Qt::Key_F1);  // open the information area first: L_Mini closes it
    ASSERT_EQ(window_->width(), px(10500));
    const QPoint place = position();
    hover(control("L_Mini"));
    ASSERT_EQ(background("L_Mini"), kMiniHover);

    click("L_Mini");
    MiniStrip* strip = window_->mini_strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->windowTitle(), "Orvane桌面计算器    ");
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->width(), px(6640));
    EXPECT_EQ(window_->windowTitle(), "Orvane桌面计算器    ");
    EXPECT_EQ(background("L_Mini"), kMiniNormal);

    QTest::mouseDClick(strip, Qt::LeftButton);
    EXPECT_FALSE(strip->isVisible());
    ASSERT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->windowTitle(), "");
    EXPECT_EQ(window_->size(), QSize(px(6640), px(5820)));
    EXPECT_EQ(position(), place);
    EXPECT_TRUE(window_->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The calculation goes on where it was.
    EXPECT_EQ(display(), "3");
    EXPECT_EQ(control<QLabel>("T_Sign")->text(), "＋");
    EXPECT_EQ(control<QLabel>("T_Memory")->text(), "8");
    click("Cmd_Amount");
    EXPECT_EQ(display(), "15");

    // A second time reuses the strip.
    click("L_Mini");
    EXPECT_EQ(window_->mini_strip(), strip);
    QTest::mouseDClick(strip, Qt::LeftButton);
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(WindowButtons, TheResizeRuleUndoesAnyWidthButTheWideOne) {
    for (const QSize size :
         {QSize(px(8000), px(5820)), QSize(px(6640), px(4000)), QSize(px(10000), px(5820))}) {
        window_->resize(size);
        EXPECT_EQ(window_->size(), QSize(px(6640), px(5820))) << size.width();
    }
    window_->setWindowTitle("x");
    window_->resize(px(10500), px(5820));
    EXPECT_EQ(window_->size(), QSize(px(10500), px(5820)));
    EXPECT_EQ(window_->windowTitle(), "x");
}

// Runs the event loop as the program does, with `action` as its first event; true when the
// loop ended (the program would end) within a second.
bool program_ends_after(const std::function<void()>& action) {
    bool ended = false;
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(1000);
    ended = QApplication::exec() == 0;
    return ended;
}

TEST_F(WindowButtons, ExitAndAltF4RemoveTheIconThenEndTheProgram) {
    for (bool by_key : {false, true}) {
        open(true);
        ASSERT_NE(window_->tray_icon(), nullptr);
        bool icon_gone_first = false;
        const auto check = QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                                            [&] { icon_gone_first = !window_->tray_icon(); });
        const bool ended = program_ends_after([&] {
            if (by_key) {
                key(Qt::Key_F4, Qt::AltModifier);
            } else {
                click("L_Exit");
            }
        });
        QObject::disconnect(check);
        EXPECT_TRUE(ended) << by_key;
        EXPECT_TRUE(icon_gone_first) << by_key;
        EXPECT_EQ(window_->tray_icon(), nullptr);
        EXPECT_FALSE(window_->isVisible());
    }
}

TEST_F(WindowButtons, ClosingTheMiniStripEndsTheProgram) {
    open(true);
    click("L_Mini");
    MiniStrip* strip = window_->mini_strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(program_ends_after([strip] { strip->close(); }));
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(window_->tray_icon(), nullptr);
}

}  // namespace
}  // namespace abacor::testing

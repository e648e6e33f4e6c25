// The main window at work: clicks, keys through the window, the load step, the tray icon,
// capture and auto-copy with Qt's clipboard, the reload after a close.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <optional>

#include "mainwin/geometry/twips.h"
#include "mainwin/window/abacor_window.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

using WindowTest = MainWindowFixture;

TEST_F(WindowTest, ClicksRunTheKeys) {
    clicks({"Cmd_1", "Cmd_2", "Cmd_Addition", "Cmd_3"});
    EXPECT_EQ(display(), "3");
    EXPECT_TRUE(control("T_Sign")->isVisibleTo(window_.get()));
    EXPECT_EQ(control<QLabel>("T_Sign")->text(), "＋");
    click("Cmd_Amount");
    EXPECT_EQ(display(), "15");
    EXPECT_FALSE(control("T_Sign")->isVisibleTo(window_.get()));
    clicks({"Cmd_Division", "Cmd_0", "Cmd_Amount"});
    EXPECT_EQ(display(), "0不能为除数");
    clicks({"Cmd_CleanAll", "Cmd_9", "Cmd_Multiplication", "Cmd_9", "Cmd_Amount", "Cmd_Save"});
    EXPECT_EQ(memory(), "81");
    clicks({"Cmd_CleanAll", "Cmd_Read"});
    EXPECT_EQ(display(), "81");
}

TEST_F(WindowTest, CharactersRouteThroughTheWindow) {
    type("12+3");
    key(Qt::Key_Return);
    EXPECT_EQ(display(), "15");
    type("12+3=");
    EXPECT_EQ(display(), "15");
    type("7.5*2-1/2");
    key(Qt::Key_Enter);
    EXPECT_EQ(display(), "7");
    type("123");
    key(Qt::Key_Backspace);
    EXPECT_EQ(display(), "12");
}

TEST_F(WindowTest, LettersActOnReleaseAndCtrlRowsNeedCtrlAlone) {
    type("16");
    key(Qt::Key_K);  // square root
    EXPECT_EQ(display(), "4");
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(memory(), "4");
    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);  // not Ctrl+C
    key(Qt::Key_C);
    EXPECT_EQ(memory(), "4");
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(memory(), "");
    key(Qt::Key_F);  // no row for F
    EXPECT_EQ(display(), "4");
}

TEST_F(WindowTest, AKeyThatDoesNothingFlashesAndSaysWhy) {
    const auto flashed = [&] {
        return control("T_Show")->palette().color(QPalette::Window) == QColor(255, 200, 200);
    };
    const struct {
        const char* typed;
        const char* key;
        const char* note;
    } cases[] = {
        {"", "Cmd_Add", "缓存为空，M+ 不会新建缓存；请先用 MS 存入"},
        {"5", "Cmd_Save", "输入中的数字不存入缓存；请先按 ＝ 或运算键"},
        {"1/0=", "Cmd_Addition", "出错后不能接着运算；请输入新的数字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        key(Qt::Key_Escape);
        type(c.typed);
        const QString before = display();
        QToolTip::hideText();
        click(c.key);
        EXPECT_TRUE(QTest::qWaitFor(flashed, testing::kPatience));
        EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, testing::kPatience));
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.note));
        EXPECT_EQ(display(), before);
        EXPECT_EQ(memory(), "");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !flashed(); }, testing::kPatience));
    }
    // Ctrl let go before the letter: the chord still adds to the register.
    type("5=");
    key(Qt::Key_S, Qt::ControlModifier);
    type("3");
    QTest::keyPress(window_->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(window_->windowHandle(), Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(memory(), "8");
}

TEST_F(WindowTest, EscClearsAllFromAnyFocus) {
    auto* list = control<QComboBox>("Combo_Cut");
    list->setFocus();
    type("5+5=");
    EXPECT_EQ(display(), "10");
    key(Qt::Key_Escape);
    EXPECT_EQ(display(), "");
    EXPECT_EQ(window_->calculator().fields().GrandTotal, "0");
    EXPECT_EQ(list->currentText(), "不作处理");
}

TEST_F(WindowTest, AFocusedListOrCheckBoxMakesNoDifference) {
    auto* list = control<QComboBox>("Combo_Dot");
    auto* check = control<QCheckBox>("C_AutoCopy");
    for (QWidget* focus : {static_cast<QWidget*>(list), static_cast<QWidget*>(check),
                           static_cast<QWidget*>(nullptr)}) {
        key(Qt::Key_Escape);
        list->setEnabled(true);  // a disabled list could not hold the focus
        if (focus != nullptr) focus->setFocus();
        type("3*4");
        key(Qt::Key_Return);
        EXPECT_EQ(display(), "12");
        EXPECT_EQ(list->currentText(), "0");  // typing did not pick an item
        EXPECT_FALSE(check->isChecked());
    }
}

TEST_F(WindowTest, TheLoadStepDefaults) {
    EXPECT_EQ(window_->width(), twips::to_pixels(6640));
    EXPECT_EQ(window_->height(), twips::to_pixels(5820));
    EXPECT_EQ(display(), "");
    EXPECT_FALSE(control("T_Sign")->isVisibleTo(window_.get()));
    EXPECT_EQ(control<QLabel>("T_Sign")->text(), "");
    EXPECT_FALSE(control("T_SoundSign")->isVisibleTo(window_.get()));
    EXPECT_EQ(control<QComboBox>("Combo_Cut")->currentText(), "不作处理");
    EXPECT_EQ(control<QComboBox>("Combo_Dot")->currentText(), "0");
    EXPECT_FALSE(control<QCheckBox>("C_AutoCopy")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("C_AutoLoad")->isChecked());
    EXPECT_FALSE(window_->Timer1().isActive());
    EXPECT_EQ(window_->Timer1().interval(), 1000);
    EXPECT_EQ(window_->calculator().fields().GrandTotal, "0");
    EXPECT_EQ(window_->prompt_player(), nullptr);  // no audio until voice speaks
    const Qt::WindowFlags flags = window_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);  // no taskbar entry
    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(std::abs(window_->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(window_->geometry().center().y() - screen.center().y()), 1);
    // The information area waits until it is first shown.
    EXPECT_EQ(window_->findChild<QWidget*>("T_SM"), nullptr);
}

bool audio_library_loaded() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

TEST_F(WindowTest, AudioComesWithTheFirstPromptOnly) {
    if (audio_library_loaded()) GTEST_SKIP() << "an earlier test in this process loaded it";
    type("12+3=");
    EXPECT_EQ(window_->prompt_player(), nullptr);
    EXPECT_FALSE(audio_library_loaded());
    key(Qt::Key_F3);  // voice on: the voice word plays
    EXPECT_TRUE(control("T_SoundSign")->isVisibleTo(window_.get()));
    EXPECT_NE(window_->prompt_player(), nullptr);
    EXPECT_TRUE(audio_library_loaded());
    type("5");  // keys keep working whether or not a sound device exists
    EXPECT_EQ(display(), "5");
}

TEST_F(WindowTest, TheListsAndCheckBoxesReachTheEngine) {
    auto* cut = control<QComboBox>("Combo_Cut");
    auto* dot = control<QComboBox>("Combo_Dot");
    EXPECT_FALSE(dot->isEnabled());
    cut->setCurrentIndex(2);
    emit cut->activated(2);  // as a pick by the user
    EXPECT_TRUE(dot->isEnabled());
    dot->setCurrentIndex(2);
    emit dot->activated(2);
    clicks({"Cmd_2", "Cmd_Division", "Cmd_3", "Cmd_Amount"});
    EXPECT_EQ(display(), "0.67");

    QTest::mouseClick(control("C_AutoLoad"), Qt::LeftButton);
    EXPECT_TRUE(window_->Timer1().isActive());
    click("Cmd_5");  // a digit with a number in the display stops capture
    EXPECT_FALSE(control<QCheckBox>("C_AutoLoad")->isChecked());
    EXPECT_FALSE(window_->Timer1().isActive());
}

TEST_F(WindowTest, CaptureAndAutoCopyUseTheClipboard) {
    short_capture_tick();
    QGuiApplication::clipboard()->setText("123.45");
    QTest::mouseClick(control("C_AutoLoad"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return display() == "123.45"; }, testing::kPatience));

    QTest::mouseClick(control("C_AutoCopy"), Qt::LeftButton);
    clicks({"Cmd_Addition", "Cmd_1", "Cmd_Amount"});
    EXPECT_EQ(display(), "124.45");
    // Written once the queued input is handled.
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text() == "124.45"; },
                                testing::kPatience));

    const std::string refused = "2026-12-13";  // not a number capture accepts
    QGuiApplication::clipboard()->setText(QString::fromStdString(refused));
    QTest::mouseClick(control("C_AutoLoad"), Qt::LeftButton);
    // Read by a tick, and refused.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window_->calculator().fields().CapturedText == refused; },
                        testing::kPatience));
    EXPECT_EQ(display(), "124.45");
    // Still ticked: an amount copied from a spreadsheet cell, line break and all.
    QGuiApplication::clipboard()->setText("¥1,234.50\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return display() == "1234.5"; }, testing::kPatience));
}

TEST_F(WindowTest, TheHelpKeyWidensAndNarrows) {
    key(Qt::Key_F1);
    EXPECT_EQ(window_->width(), twips::to_pixels(10500));
    ASSERT_NE(window_->findChild<QWidget*>("T_SM"), nullptr);
    EXPECT_EQ(window_->findChild<QWidget*>("T_BQ")->y(), window_->findChild<QWidget*>("T_SM")->y());
    EXPECT_EQ(window_->findChild<QLabel*>("L_Ver")->text(), "大众基础语音版 20090601 4.0.128");
    EXPECT_FALSE(window_->findChild<QLabel*>("Image1")->pixmap().isNull());
    click("Cmd_Help");
    EXPECT_EQ(window_->width(), twips::to_pixels(6640));
}

TEST_F(WindowTest, TrayIconCarriesTheTitleAndVersion) {
    open(true);
    QSystemTrayIcon* tray = window_->tray_icon();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->toolTip(), "Zelwin桌面计算器  4.0");
    EXPECT_FALSE(tray->icon().isNull());
    // Its activation changes nothing in the calculation.
    type("42");
    emit tray->activated(QSystemTrayIcon::Trigger);
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(display(), "42");
    EXPECT_TRUE(window_->isVisible());
}

// Whether the icon was there when the window first drew itself.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(Abacor* window) : window_(window) { window->installEventFilter(this); }
    std::optional<bool> icon_there;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !icon_there) {
            icon_there = window_->tray_icon() != nullptr;
        }
        return false;
    }

  private:
    Abacor* window_;
};

TEST_F(WindowTest, TheIconComesAfterTheFirstPaintAndNotAfterAClose) {
    Abacor::set_tray_check(+[] { return true; });
    for (bool close_first : {false, true}) {
        window_ = std::make_unique<Abacor>();
        const FirstPaint first(window_.get());
        window_->Show();
        if (close_first) {
            window_->close();
            // Time for an icon that must never come: nothing marks its absence.
            QTest::qWait(200);
            EXPECT_EQ(window_->tray_icon(), nullptr);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([this] { return window_->tray_icon() != nullptr; },
                                        testing::kPatience));
            EXPECT_EQ(first.icon_there, false);
        }
    }
}

TEST_F(WindowTest, NoTrayMeansNoIconAndNothingElseChanges) {
    EXPECT_EQ(window_->tray_icon(), nullptr);
    type("1+1=");
    EXPECT_EQ(display(), "2");
}

TEST_F(WindowTest, ReloadResetsControlsAndKeepsFields) {
    open(true);
    click("Cmd_Sound");  // voice on
    QTest::mouseClick(control("C_AutoCopy"), Qt::LeftButton);
    clicks({"Cmd_7", "Cmd_Multiplication", "Cmd_6"});
    key(Qt::Key_F1);
    for (int round = 1; round <= 3; ++round) {
        key(Qt::Key_F2);
        EXPECT_EQ(swaps_, round);
        EXPECT_FALSE(window_->isVisible());
        EXPECT_EQ(window_->tray_icon(), nullptr);  // no icon while the other window is open
        window_->Show();
        EXPECT_TRUE(window_->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([this] { return window_->tray_icon() != nullptr; }));
        EXPECT_EQ(window_->findChildren<QSystemTrayIcon*>().size(), 1);
    }
    // Controls are back in their layout state and the load step ran again...
    EXPECT_EQ(display(), "");
    EXPECT_EQ(memory(), "");
    EXPECT_FALSE(control("T_Sign")->isVisibleTo(window_.get()));
    EXPECT_FALSE(control("T_SoundSign")->isVisibleTo(window_.get()));
    EXPECT_FALSE(control<QCheckBox>("C_AutoCopy")->isChecked());
    EXPECT_EQ(window_->width(), twips::to_pixels(6640));
    EXPECT_EQ(window_->findChild<QLabel*>("L_Ver")->text(), "这里是版本号，运行后显示");
    for (const char* strip : {"Pic_zuo", "Pic_you", "Pic_shang", "Pic_xia"}) {
        EXPECT_TRUE(control(strip)->isVisibleTo(window_.get())) << strip;
    }
    // ...while the fields kept their values: the accumulated 7, and voice still on although
    // its indicator is hidden again.
    EXPECT_TRUE(window_->calculator().voice().is_on());
    EXPECT_EQ(window_->calculator().fields().Accumulator.text_form(), "7");
}

TEST_F(WindowTest, ExitClosesTheWindowAndRemovesTheIcon) {
    open(true);
    ASSERT_NE(window_->tray_icon(), nullptr);
    QTest::mouseClick(control("L_Exit"), Qt::LeftButton);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->tray_icon(), nullptr);
    EXPECT_EQ(swaps_, 0);
}

}  // namespace
}  // namespace abacor

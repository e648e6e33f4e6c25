// The window against a real X server: the X11 clipboard shared with other programs, a clipboard
// owner that never answers, and a real notification area (trayer).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "mainwin/platform/x11_clipboard_reader.h"
#include "mainwin/window/abacor_window.h"
#include "tests/support/clipboard_owner.h"
#include "tests/support/stall_probe.h"
#include "tests/support/waits.h"

namespace abacor {
namespace {

using namespace std::chrono_literals;

xcb_window_t clipboard_owner() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_window_t owner = XCB_NONE;
    if (auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr)) {
        if (auto* reply =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr)) {
            owner = reply->owner;
            std::free(reply);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return owner;
}

// Puts `text` on the X clipboard through xclip, which keeps serving it in the background.
// Its output goes to /dev/null: the background xclip would otherwise hold our pipe open.
void xclip_copy(const QByteArray& text) {
    const xcb_window_t previous = clipboard_owner();
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start("xclip", {"-selection", "clipboard"});
    ASSERT_TRUE(xclip.waitForStarted(5000));
    xclip.write(text);
    xclip.closeWriteChannel();
    ASSERT_TRUE(xclip.waitForFinished(5000));
    // The background xclip takes the clipboard a moment after its parent has gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard_owner() != previous; }, 3000));
}

// Reads the X clipboard through xclip while this thread keeps serving X events, as our own
// text is served from this process's event loop.
QByteArray xclip_paste() {
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", "clipboard"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000));
    return xclip.readAllStandardOutput();
}

// The helper that takes CLIPBOARD and never answers.
class HungOwner : public testing::ClipboardOwner {
  public:
    HungOwner() : ClipboardOwner({"hang"}) {}
};

class X11WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        window_ = std::make_unique<Abacor>();
        window_->Timer1().setInterval(testing::kTestTickMs);
        window_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        // Take the clipboard back so no helper keeps serving it into the next test.
        QGuiApplication::clipboard()->setText("");
    }
    template <class W = QWidget>
    W* control(const char* name) {
        return window_->findChild<W*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    QString display() { return control<QLabel>("T_Show")->text(); }

    std::unique_ptr<Abacor> window_;
};

// The focus is asked for once the window has drawn itself, at the start and at every later
// showing: typing works without a click.
TEST_F(X11WindowTest, TheWindowTakesTheFocusEachTimeItIsShown) {
    for (int showing = 1; showing <= 2; ++showing) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get())) << "showing " << showing;
        window_->hide();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->isActiveWindow(); }));
        window_->Show();
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

TEST_F(X11WindowTest, ANumberCopiedByAnotherProgramIsCaptured) {
    xclip_copy("123.45");
    QElapsedTimer since_ticked;
    click("C_AutoLoad");
    since_ticked.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return display() == "123.45"; }, testing::kPatience));
    // The first tick comes after the timer's interval; the read itself adds almost nothing.
    EXPECT_LT(since_ticked.elapsed(), testing::kTestTickMs + 300);
}

TEST_F(X11WindowTest, AnAutoCopiedResultIsReadByAnotherProgram) {
    click("C_AutoCopy");
    for (const char* key : {"Cmd_2", "Cmd_Addition", "Cmd_3", "Cmd_Amount"}) click(key);
    ASSERT_EQ(display(), "5");
    // Written once the events already queued are handled; xclip must not ask before that.
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->ownsClipboard(); }));
    EXPECT_EQ(xclip_paste(), "5");
    // Our own text reads back without a round trip through the X server.
    click("C_AutoLoad");
    click("Cmd_CleanAll");
    EXPECT_TRUE(QTest::qWaitFor([&] { return display() == "5"; }, testing::kPatience));
}

TEST_F(X11WindowTest, AHungClipboardOwnerDoesNotFreezeTheWindow) {
    HungOwner owner;
    ASSERT_TRUE(owner.ready());
    click("C_AutoLoad");
    // The UI thread must keep turning: measure the longest gap between 10 ms ticks while
    // capture gives up twice on the owner that never answers and asks it a third time.
    const testing::StallProbe probe;
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.asked() >= 3; }, testing::kPatience))
        << owner.asked();
    EXPECT_LT(probe.longest(), 100);
    EXPECT_TRUE(control<QCheckBox>("C_AutoLoad")->isChecked());
    // Keys still work at once, and the display is not disturbed by the failed reads.
    click("Cmd_8");
    EXPECT_EQ(display(), "8");
}

TEST_F(X11WindowTest, CtrlVPastesWhatAnotherProgramCopiedAndNeverWaitsOnAHungOwner) {
    xclip_copy("¥1,234.50");
    QTest::keyClick(window_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return display() == "1234.5"; }, testing::kPatience));

    HungOwner owner;
    ASSERT_TRUE(owner.ready());
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(window_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_LT(clock.elapsed(), 100);  // the key returns at once
    // The read gives up on the owner; the display keeps its number and flashes.
    auto* show = control<QLabel>("T_Show");
    const QColor normal = show->palette().color(QPalette::Window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return show->palette().color(QPalette::Window) != normal; },
                                testing::kPatience));
    EXPECT_EQ(display(), "1234.5");
    click("Cmd_Addition");
    click("Cmd_1");
    click("Cmd_Amount");
    EXPECT_EQ(display(), "1235.5");
}

// Keys typed and keys clicked right after Ctrl+V act on the pasted number, in the order they
// came, however long the clipboard's owner takes to answer or whether it answers at all.
TEST_F(X11WindowTest, WhatComesWhileAPasteIsReadActsAfterIt) {
    auto type = [this](std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) QTest::keyClick(window_->windowHandle(), key);
    };
    {
        testing::ClipboardOwner late({"late", "150", "7"});
        ASSERT_TRUE(late.ready());
        QTest::keyClick(window_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        type({Qt::Key_Plus, Qt::Key_1});
        click("Cmd_Amount");
        EXPECT_TRUE(QTest::qWaitFor([&] { return display() == "8"; }, testing::kPatience))
            << display().toStdString();
    }
    HungOwner owner;
    ASSERT_TRUE(owner.ready());
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(window_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    // Tab is no key of the calculator's: held too, it still moves the focus on.
    type({Qt::Key_Asterisk, Qt::Key_Tab, Qt::Key_3, Qt::Key_Equal});
    // The read gives up; what was typed is not lost, and acts on the number shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return display() == "24"; }, testing::kPatience))
        << display().toStdString();
    EXPECT_NE(QApplication::focusWidget(), focused);
}

TEST(X11ClipboardReaderTest, GivesUpOnAHungOwnerAfterItsTimeout) {
    HungOwner owner;
    ASSERT_TRUE(owner.ready());
    X11ClipboardReader reader;
    ASSERT_TRUE(reader.connected());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(reader.read_text(300ms), "");
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_LT(clock.elapsed(), 1000);
    // A cancel cuts the wait short.
    std::atomic<bool> cancel{true};
    clock.restart();
    EXPECT_EQ(reader.read_text(5000ms, &cancel), "");
    EXPECT_LT(clock.elapsed(), 500);
}

TEST(X11ClipboardReaderTest, ReadsTextSmallAndLarge) {
    X11ClipboardReader reader;
    ASSERT_TRUE(reader.connected());
    xclip_copy("3.14159");
    EXPECT_EQ(reader.read_text(2000ms), "3.14159");
    xclip_copy("数字 42");
    EXPECT_EQ(reader.read_text(2000ms), "数字 42");
    // Bigger than one X request: xclip sends it in INCR chunks. The reader keeps a prefix.
    const QByteArray large = QByteArray("98765") + QByteArray(600 * 1024, '1');
    xclip_copy(large);
    const std::string read = reader.read_text(5000ms, nullptr, 64 * 1024);
    EXPECT_EQ(read.size(), 64u * 1024);
    EXPECT_EQ(read.substr(0, 8), "98765111");
    QGuiApplication::clipboard()->setText("");
}

// xclip -o as another program runs it: the whole selection, or what it got within `limit_ms`.
QByteArray xclip_paste_within(int limit_ms, bool* finished) {
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", "clipboard"});
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limit_ms && xclip.state() != QProcess::NotRunning) {
        xclip.waitForReadyRead(20);
        out += xclip.readAllStandardOutput();
    }
    *finished = xclip.state() == QProcess::NotRunning;
    out += xclip.readAllStandardOutput();
    if (!*finished) {
        xclip.kill();
        xclip.waitForFinished(2000);
    }
    return out;
}

constexpr int k10MiB = 10 * 1024 * 1024;

TEST(X11ClipboardReaderTest, KeepsWhatIsAskedAndFreesTheOwnerOfALargeTransfer) {
    testing::ClipboardOwner owner({"incr", QString::number(k10MiB)});
    ASSERT_TRUE(owner.ready());
    X11ClipboardReader reader;
    const SelectionText head = reader.read(Selection::clipboard, 2000ms, nullptr, 12);
    EXPECT_TRUE(head.answered);
    EXPECT_TRUE(head.cut);
    EXPECT_EQ(head.utf8, "123456789012");
    EXPECT_TRUE(reader.transfer_open());
    reader.finish_transfer(3000ms);
    EXPECT_FALSE(reader.transfer_open());
    // The owner serves one transfer at a time: a transfer left open would leave this one empty.
    bool finished = false;
    EXPECT_EQ(xclip_paste_within(2000, &finished).size(), k10MiB);
    EXPECT_TRUE(finished);
    // A read that asks for everything gets everything, and nothing is left open.
    const SelectionText all = reader.read(Selection::clipboard, 3000ms, nullptr, k10MiB);
    EXPECT_FALSE(all.cut);
    EXPECT_EQ(all.utf8.size(), std::size_t(k10MiB));
    EXPECT_FALSE(reader.transfer_open());
}

TEST(X11ClipboardReaderTest, TellsNoTextFromNoAnswerAndReadsThePrimarySelection) {
    X11ClipboardReader reader;
    {
        testing::ClipboardOwner owner({"png"});
        ASSERT_TRUE(owner.ready());
        const SelectionText image = reader.read(Selection::clipboard, 1000ms, nullptr, 100);
        EXPECT_TRUE(image.answered);
        EXPECT_EQ(image.utf8, "");
    }
    {
        testing::ClipboardOwner owner({"hang"});
        ASSERT_TRUE(owner.ready());
        EXPECT_FALSE(reader.read(Selection::clipboard, 200ms, nullptr, 100).answered);
    }
    testing::ClipboardOwner owner({"--primary", "text", "選択 7"});
    ASSERT_TRUE(owner.ready());
    EXPECT_EQ(reader.read(Selection::primary, 1000ms, nullptr, 100).utf8, "選択 7");
    // Cut at a whole character: 選 is three bytes.
    const SelectionText cut = reader.read(Selection::primary, 1000ms, nullptr, 2);
    EXPECT_EQ(cut.utf8, "");
    EXPECT_TRUE(cut.cut);
}

TEST_F(X11WindowTest, ACaptureOfALargeClipboardLeavesItFreeForOtherPrograms) {
    testing::ClipboardOwner owner({"incr", QString::number(k10MiB)});
    ASSERT_TRUE(owner.ready());
    click("C_AutoLoad");
    // A tick has read the clipboard's head.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window_->calculator().fields().CapturedText.empty(); }, testing::kPatience));
    // A run of digits that long is beyond any decimal: nothing is captured.
    EXPECT_EQ(display(), "");
    bool finished = false;
    EXPECT_EQ(xclip_paste_within(2000, &finished).size(), k10MiB);
    EXPECT_TRUE(finished);
}

TEST_F(X11WindowTest, AClipboardChanging100TimesASecondIsCapturedWithoutStallingTheWindow) {
    testing::ClipboardOwner owner({"churn"});
    ASSERT_TRUE(owner.ready());
    click("C_AutoLoad");
    const testing::StallProbe probe;
    EXPECT_TRUE(QTest::qWaitFor([&] { return display().toInt() >= 1000; }, testing::kPatience))
        << display().toStdString();
    const int first = display().toInt();
    // Read again after the change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return display().toInt() > first; }, testing::kPatience));
    EXPECT_LT(probe.longest(), 100);
}

TEST_F(X11WindowTest, AnUnchangedClipboardIsReadOnceAndStillWrittenEveryTick) {
    testing::ClipboardOwner owner({"text", "42"});
    ASSERT_TRUE(owner.ready());
    click("C_AutoLoad");
    ASSERT_TRUE(QTest::qWaitFor([&] { return display() == "42"; }, testing::kPatience));
    click("Cmd_Back");
    ASSERT_EQ(display(), "4");
    // The next tick writes the number again, without asking the owner; nor do the ticks after.
    EXPECT_TRUE(QTest::qWaitFor([&] { return display() == "42"; }, testing::kPatience));
    testing::TickCount ticks(window_->Timer1());
    ASSERT_TRUE(ticks.wait_for(5));
    EXPECT_EQ(owner.served(), 1);
}

// Counts the icons docked in trayer's panel: the windows embedded in its sockets.
int docked_icon_count() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) return -1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto children = [c](xcb_window_t w) {
        std::vector<xcb_window_t> out;
        if (auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)) {
            const xcb_window_t* kids = xcb_query_tree_children(tree);
            out.assign(kids, kids + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        return out;
    };
    int icons = 0;
    for (xcb_window_t top : children(root)) {
        auto* cls = xcb_get_property_reply(
            c, xcb_get_property(c, 0, top, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        const std::string value =
            cls ? std::string(static_cast<const char*>(xcb_get_property_value(cls)),
                              static_cast<std::size_t>(xcb_get_property_value_length(cls)))
                : std::string();
        std::free(cls);
        if (value.rfind(std::string("panel\0trayer", 12), 0) != 0) continue;
        for (xcb_window_t socket : children(top))
            icons += static_cast<int>(children(socket).size());
    }
    xcb_disconnect(c);
    return icons;
}

// A notification area: trayer at the top right.
void start_trayer(QProcess& trayer) {
    trayer.setStandardOutputFile(QProcess::nullDevice());
    trayer.setStandardErrorFile(QProcess::nullDevice());
    trayer.start("trayer",
                 {"--edge", "top", "--align", "right", "--width", "10", "--height", "28",
                  "--transparent", "false", "--tint", "0x808080", "--SetDockType", "false"});
    ASSERT_TRUE(trayer.waitForStarted(5000));
}

void stop_trayer(QProcess& trayer) {
    trayer.kill();
    trayer.waitForFinished(5000);
}

TEST(X11TrayTest, OneIconInARealTrayAfterAnyNumberOfReloads) {
    QProcess trayer;
    start_trayer(trayer);
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
    {
        Abacor window;
        window.set_swap_handler([] {});
        window.Show();
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.tray_icon() != nullptr; }));
        EXPECT_TRUE(window.tray_icon()->isVisible());
        EXPECT_EQ(window.tray_icon()->toolTip(), "Zelwin桌面计算器  4.0");
        EXPECT_TRUE(QTest::qWaitFor([] { return docked_icon_count() == 1; }, 3000));
        for (int round = 0; round < 3; ++round) {
            QTest::keyClick(window.windowHandle(), Qt::Key_F2);
            ASSERT_FALSE(window.isVisible());
            EXPECT_TRUE(QTest::qWaitFor([] { return docked_icon_count() == 0; }, 3000));
            window.Show();
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return docked_icon_count() == 1; }, testing::kPatience));
        // Time for a late second icon to dock: nothing marks one that must never come.
        QTest::qWait(300);
        EXPECT_EQ(docked_icon_count(), 1);
        QTest::mouseClick(window.findChild<QWidget*>("L_Exit"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([] { return docked_icon_count() == 0; }, 3000));
    }
    stop_trayer(trayer);
}

TEST(X11TrayTest, ANotificationAreaThatComesLateOrRestartsGetsTheIcon) {
    ASSERT_TRUE(QTest::qWaitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
    Abacor window;
    window.set_swap_handler([] {});
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QProcess trayer;
    start_trayer(trayer);
    EXPECT_TRUE(QTest::qWaitFor([] { return docked_icon_count() == 1; }, testing::kPatience));
    ASSERT_NE(window.tray_icon(), nullptr);
    EXPECT_EQ(window.tray_icon()->toolTip(), Abacor::tray_tooltip());
    // The panel restarts: the icon docks in the new one by itself.
    stop_trayer(trayer);
    start_trayer(trayer);
    EXPECT_TRUE(QTest::qWaitFor([] { return docked_icon_count() == 1; }, testing::kPatience));
    window.close();
    EXPECT_TRUE(QTest::qWaitFor([] { return docked_icon_count() == 0; }, 3000));
    stop_trayer(trayer);
}

}  // namespace
}  // namespace abacor

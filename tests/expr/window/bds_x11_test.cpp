// The expression box's paste against real clipboard owners on a private X server: every way of
// pasting reads off the UI thread, with a time limit, and never more than the box holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "expr/window/bds.h"
#include "tests/support/clipboard_owner.h"
#include "tests/support/stall_probe.h"
#include "tests/support/waits.h"

namespace {

using abacor::testing::ClipboardOwner;

constexpr int k10MiB = 10 * 1024 * 1024;

// Resident memory of this process in KiB.
long resident_kib() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

class BDSPasteTest : public ::testing::Test {
  protected:
    BDSPasteTest() {
        window.set_error_box([this](QWidget*, const QString&, const QString&) { ++error_boxes; });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        box = window.findChild<QLineEdit*>("T_BDS");
        box->setFocus();
    }
    ~BDSPasteTest() override { QGuiApplication::clipboard()->setText(""); }

    // Right-clicks the box and chooses the menu's paste; returns how long the menu took to open.
    qint64 paste_from_menu() {
        QElapsedTimer clock;
        qint64 opened = -1;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            opened = clock.elapsed();
            if (auto* paste = menu->findChild<QAction*>("edit-paste")) paste->trigger();
            menu->close();
        });
        clock.start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &event);
        return opened;
    }

    abacor::BDS window;
    QLineEdit* box = nullptr;
    int error_boxes = 0;
};

TEST_F(BDSPasteTest, EveryPasteFromASilentOwnerLeavesTheWindowAnswering) {
    ClipboardOwner clipboard({"hang"});
    ASSERT_TRUE(clipboard.ready());
    ClipboardOwner primary({"--primary", "hang"});
    ASSERT_TRUE(primary.ready());
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(box, Qt::MiddleButton);
    const qint64 menu_opened = paste_from_menu();
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_GE(menu_opened, 0);
    EXPECT_LT(menu_opened, 100);
    const abacor::testing::StallProbe probe;
    // Through a reader's whole time limit: the reads run in turn, so the second owner is asked
    // once the first read has given up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard.asked() + primary.asked() >= 2; },
                                abacor::testing::kPatience));
    EXPECT_LT(probe.longest(), 100);
    QTest::keyClicks(box, "1+2");
    EXPECT_EQ(box->text(), "1+2");
    EXPECT_EQ(error_boxes, 0);
}

TEST_F(BDSPasteTest, EachWayOfPastingInsertsAtTheCaret) {
    ClipboardOwner clipboard({"text", "(2+3)"});
    ASSERT_TRUE(clipboard.ready());
    ClipboardOwner primary({"--primary", "text", "*4"});
    ASSERT_TRUE(primary.ready());
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text() == "(2+3)"; }, 2000))
        << box->text().toStdString();
    QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(box->width() - 5, box->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text() == "(2+3)*4"; }, 2000))
        << box->text().toStdString();
    // Over the selection; a text that differs from the one before, so the wait sees the paste
    // land rather than a text that was already there.
    box->setSelection(5, 2);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text() == "(2+3)(2+3)"; }, 2000))
        << box->text().toStdString();
    box->end(false);
    paste_from_menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text() == "(2+3)(2+3)(2+3)"; }, 2000))
        << box->text().toStdString();
    EXPECT_EQ(error_boxes, 0);
}

TEST_F(BDSPasteTest, ATenMegabytePasteIsCutToWhatTheBoxHoldsAndFreesTheOwner) {
    ClipboardOwner clipboard({"incr", QString::number(k10MiB)});
    ASSERT_TRUE(clipboard.ready());
    const long before = resident_kib();
    QTest::keyClicks(box, "9+");
    const abacor::testing::StallProbe probe;
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return box->text().size() > 2; }, abacor::testing::kPatience));
    EXPECT_LT(probe.longest(), 100);
    EXPECT_EQ(box->text().toUtf8().size(), 8192);
    EXPECT_TRUE(box->text().startsWith("9+1234567890"));
    EXPECT_EQ(error_boxes, 0);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("粘贴内容过长，只粘贴了前 8190 个字节"));
    // The owner was freed at once: another program gets all of it. The bytes are counted by
    // another process, so that the memory below is the window's own.
    QProcess xclip;
    xclip.start("sh", {"-c", "xclip -o -selection clipboard | wc -c"});
    ASSERT_TRUE(xclip.waitForFinished(abacor::testing::kPatience));
    const qint64 all = xclip.readAllStandardOutput().trimmed().toLongLong();
    EXPECT_EQ(all, k10MiB);
    // The transfer is over: whatever the reader kept of it shows now.
    EXPECT_LT(resident_kib() - before, 20 * 1024);
}

TEST_F(BDSPasteTest, ALongPasteFillsTheBoxAndSaysSoBesideItWithoutTheErrorBox) {
    ClipboardOwner clipboard({"text", QString(20000, QChar('7'))});
    ASSERT_TRUE(clipboard.ready());
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->text().isEmpty(); }, 3000));
    EXPECT_EQ(box->text(), QString(8192, QChar('7')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("粘贴内容过长，只粘贴了前 8192 个字节"));
    // Full: a second paste takes nothing and says that; the expression still evaluates.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    const QString full = QStringLiteral("表达式已有 8192 个字节，到了上限，没有粘贴");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == full; }, 2000));
    EXPECT_EQ(box->text(), QString(8192, QChar('7')));
    EXPECT_EQ(error_boxes, 0);
    box->setText("1/0");
    window.Cmd_BDS_Click();
    EXPECT_EQ(error_boxes, 1);  // a failing evaluation still has its box
}

TEST_F(BDSPasteTest, APasteIntoANearlyFullBoxTakesOnlyWholeCharactersThatFit) {
    ClipboardOwner clipboard({"text", "数数数"});  // three bytes each
    ASSERT_TRUE(clipboard.ready());
    box->setText(QString(8187, QChar('1')));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("粘贴内容过长，只粘贴了前 3 个字节"));
    EXPECT_EQ(error_boxes, 0);
    EXPECT_EQ(box->text(), QString(8187, QChar('1')) + "数");
    // Typing beyond the bytes is refused as well: 8190 bytes, and 数 takes three more.
    QTest::keyClicks(box, "1");
    EXPECT_EQ(box->text().toUtf8().size(), 8191);
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("数"));
    QApplication::sendEvent(box, &wide);
    EXPECT_EQ(box->text().toUtf8().size(), 8191);
    QTest::keyClicks(box, "1");
    EXPECT_EQ(box->text().toUtf8().size(), 8192);
}

}  // namespace

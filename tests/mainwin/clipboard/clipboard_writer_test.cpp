// Auto-copy's writes and capture's reads without a window, on a platform whose clipboard lives
// in this process and never refuses a write.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "mainwin/clipboard/clipboard_capture.h"
#include "mainwin/clipboard/clipboard_reader.h"
#include "mainwin/clipboard/result_copier.h"
#include "tests/support/waits.h"

namespace abacor {
namespace {

using testing::kPatience;

TEST(ResultCopier, ABurstOfResultsReachesTheClipboardOnceWithTheLast) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    int refused = 0;
    ResultCopier copier([&] { ++refused; });
    QSignalSpy changes(clipboard, &QClipboard::dataChanged);
    for (const char* result : {"1", "12", "123"}) copier.write(QString::fromLatin1(result));
    EXPECT_EQ(clipboard->text(), "before");  // nothing until the queued keys are done
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == "123"; }, kPatience));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(refused, 0);
}

// A copy made by hand after a result must not be overwritten by the older result later.
TEST(ResultCopier, FlushWritesTheWaitingResultNowAndOnlyOnce) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ResultCopier copier([] {});
    copier.write(QStringLiteral("42"));
    copier.flush();
    EXPECT_EQ(clipboard->text(), "42");
    clipboard->setText(QStringLiteral("by hand"));
    QSignalSpy changes(clipboard, &QClipboard::dataChanged);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(clipboard->text(), "by hand");
}

class Capture : public ::testing::Test {
  protected:
    Capture() { capture_.timer().setInterval(testing::kTestTickMs); }

    ClipboardReader reader_;
    ResultCopier copier_{[] {}};
    std::vector<std::string> seen_;
    bool on_ = true;
    ClipboardCapture capture_{reader_, copier_,
                              [this](const std::string& text) { seen_.push_back(text); },
                              [this] { return on_; }};
};

// Without news of a new owner, every tick reads the clipboard again.
TEST_F(Capture, EachTickSeesTheClipboardAsItIsNow) {
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    capture_.set_running(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen_.empty(); }, kPatience));
    EXPECT_EQ(seen_.back(), "12");
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen_.back() == "34"; }, kPatience));
    capture_.set_running(false);
    EXPECT_FALSE(capture_.timer().isActive());
}

TEST_F(Capture, AReadBackAfterCaptureWasSwitchedOffChangesNothing) {
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    on_ = false;
    testing::TickCount ticks(capture_.timer());
    capture_.set_running(true);
    ASSERT_TRUE(ticks.wait_for(3));
    EXPECT_TRUE(seen_.empty());
}

}  // namespace
}  // namespace abacor

// Paste and the tape in the window: the keys that paste, the flash of a refused paste, the
// tape's tab (F4, its lines, copy, clear, double-click) and its file across a restart, when
// damaged and when the data folder cannot be written.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "mainwin/geometry/twips.h"
#include "mainwin/tape/tape_panel.h"
#include "tests/mainwin/window/main_window_fixture.h"
#include "tests/support/file_bytes.h"

namespace abacor {
namespace {

using testing::bytes_of;
using testing::write_bytes;

class TapeWindowTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        // Every test its own data folder, also when the binary runs all tests in one process.
        saved_home_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home_.path().toLocal8Bit());
        MainWindowFixture::SetUp();
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        qputenv("XDG_DATA_HOME", saved_home_);
    }
    QString tape_file() {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath("tape.txt");
    }
    // A new window, once it has read the tape file after its first paint.
    void restart() {
        window_.reset();
        open(false);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window_->tape_keeper().loaded(); }, testing::kPatience));
    }
    // The clipboard is read off the key's handler: true once the display shows `expected`.
    bool paste(const QString& text, Qt::Key key_name, Qt::KeyboardModifiers modifiers,
               const QString& expected) {
        QGuiApplication::clipboard()->setText(text);
        key(key_name, modifiers);
        return QTest::qWaitFor([&] { return display() == expected; }, testing::kPatience);
    }
    // The tape's lines as the tab shows them (after F4).
    QStringList tab_lines() {
        QStringList lines;
        QListView* list = window_->tape_panel()->list();
        for (int row = 0; row < list->model()->rowCount(); ++row)
            lines << list->model()->index(row, 0).data().toString();
        return lines;
    }

    QTemporaryDir home_;
    QByteArray saved_home_;
};

TEST_F(TapeWindowTest, CtrlVAndShiftInsertPasteAsMRRecalls) {
    EXPECT_TRUE(paste("¥1,234.50", Qt::Key_V, Qt::ControlModifier, "1234.5"))
        << display().toStdString();
    type("+1=");
    EXPECT_EQ(display(), "1235.5");
    EXPECT_TRUE(paste("（１２３．５）", Qt::Key_Insert, Qt::ShiftModifier, "-123.5"))
        << display().toStdString();
    type("7");  // the next digit starts a new number
    EXPECT_EQ(display(), "7");
}

TEST_F(TapeWindowTest, ARefusedPasteChangesNothingButFlashesTheDisplay) {
    type("5+3");
    auto* show = control<QLabel>("T_Show");
    const QColor normal = show->palette().color(QPalette::Window);
    QGuiApplication::clipboard()->setText("12a4");
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return show->palette().color(QPalette::Window) != normal; },
                                testing::kPatience));
    EXPECT_EQ(display(), "3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return show->palette().color(QPalette::Window) == normal; },
                                testing::kPatience));
    type("=");
    EXPECT_EQ(display(), "8");
}

TEST_F(TapeWindowTest, F4WidensTheWindowOnTheTapeTab) {
    type("2+3=");
    key(Qt::Key_F4);
    EXPECT_GE(twips::to_twips(window_->width()), twips::kWideFrom);
    ASSERT_NE(window_->tape_panel(), nullptr);
    EXPECT_TRUE(window_->tape_panel()->isVisible());
    EXPECT_FALSE(control("T_SM")->isVisible());
    EXPECT_EQ(tab_lines(), QStringList({"2", "3 ＋", "5 ＝"}));
    // Again: stays wide on the tab; the newest line is added and kept in view.
    key(Qt::Key_F4);
    EXPECT_GE(twips::to_twips(window_->width()), twips::kWideFrom);
    type("*4=");
    EXPECT_EQ(tab_lines().size(), 5);
    QListView* list = window_->tape_panel()->list();
    const QModelIndex last = list->model()->index(4, 0);
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(last)));
    // Another tab hides it.
    click("L_SM");
    EXPECT_FALSE(window_->tape_panel()->isVisible());
    EXPECT_TRUE(control("T_SM")->isVisible());
}

TEST_F(TapeWindowTest, AResultShownShortKeepsTheValueUsedInItsTipAndCopies) {
    type("10/3=*3=");
    key(Qt::Key_F4);
    const QString used = "3.3333333333333333333333333333";
    const QStringList lines = tab_lines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], "3.3333333333333 ＝ [" + used + "]");
    EXPECT_EQ(lines[4], "10 ＝") << "shown as it is: nothing to add";
    QListView* list = window_->tape_panel()->list();
    EXPECT_EQ(list->model()->index(2, 0).data(Qt::ToolTipRole).toString(), "计算值 " + used);
    EXPECT_FALSE(list->model()->index(4, 0).data(Qt::ToolTipRole).isValid());
    click("Cmd_TapeCopy");
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("3.3333333333333 ＝ [" + used + "]"));
    EXPECT_TRUE(bytes_of(tape_file()).contains(("\t3.3333333333333 ＝ [" + used + "]\n").toUtf8()));
}

TEST_F(TapeWindowTest, CopyAllClearAndDoubleClick) {
    type("1234.5+3=");
    key(Qt::Key_F4);
    click("Cmd_TapeCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234.5\n     3 ＋\n------\n1237.5 ＝\n");

    // A double-click on a line with a number puts it in the display as a paste does.
    type("9*");
    QListView* list = window_->tape_panel()->list();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(display(), "1234.5");
    type("=");
    EXPECT_EQ(display(), "11110.5");

    EXPECT_TRUE(bytes_of(tape_file()).contains("\t11110.5 ＝\n"));
    // 清空 asks nothing; 撤销 and Ctrl+Z give every line back, on screen and in the file.
    const QStringList before = tab_lines();
    const QByteArray file_before = bytes_of(tape_file());
    for (const bool by_key : {false, true}) {
        click("Cmd_TapeClear");
        EXPECT_TRUE(tab_lines().isEmpty());
        EXPECT_FALSE(bytes_of(tape_file()).contains("＝"));
        ASSERT_TRUE(control("Cmd_TapeUndo")->isVisible());
        if (by_key) {
            key(Qt::Key_Z, Qt::ControlModifier);
        } else {
            click("Cmd_TapeUndo");
        }
        EXPECT_EQ(tab_lines(), before);
        EXPECT_EQ(bytes_of(tape_file()), file_before);
        EXPECT_FALSE(control("Cmd_TapeUndo")->isVisible());
        EXPECT_TRUE(control("Cmd_TapeClear")->isVisible());
    }
    click("Cmd_TapeClear");
    type("1+");  // the next entry ends the offer
    EXPECT_FALSE(control("Cmd_TapeUndo")->isVisible());
    click("Cmd_TapeClear");
    restart();
    key(Qt::Key_F4);
    EXPECT_TRUE(tab_lines().isEmpty());
}

TEST_F(TapeWindowTest, TheTapeOutlivesARestartAndTheF2RoundTrip) {
    type("6*7=");
    restart();
    type("1+1=");
    key(Qt::Key_F4);
    EXPECT_EQ(tab_lines(), QStringList({"6", "7 ×", "42 ＝", "AC", "1", "1 ＋", "2 ＝"}));
    window_->close();  // as F2 closes it
    window_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    key(Qt::Key_F4);
    EXPECT_EQ(tab_lines().size(), 7);
}

TEST_F(TapeWindowTest, TheFileIsReadAfterTheFirstPaintNeverBefore) {
    type("6*7=");
    window_.reset();
    window_ = std::make_unique<Abacor>();
    window_->Show();
    EXPECT_TRUE(window_->calculator().tape().entries().empty());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->calculator().tape().entries().empty(); },
                                testing::kPatience));
    EXPECT_EQ(window_->calculator().tape().entries().size(), 4u);  // 6, 7 ×, 42 ＝, AC
}

TEST_F(TapeWindowTest, ADamagedFileIsReadAsFarAsItMakesSenseAndPutAside) {
    const QByteArray damaged = QByteArray("# Abacor 计算记录 1\n5 ＋\n") +
                               QByteArray("\x00\x01", 2) + QByteArray("\xff garbage\n9 ＝\n");
    write_bytes(tape_file(), damaged + QByteArray(200000, '\x07'));
    restart();
    key(Qt::Key_F4);
    EXPECT_EQ(tab_lines(), QStringList({"5 ＋", "9 ＝", "AC"}));
    auto* note = window_->tape_panel()->findChild<QLabel*>("T_JL_Note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains("tape.txt.bad"));
    EXPECT_TRUE(bytes_of(tape_file() + ".bad").startsWith(damaged));
    EXPECT_EQ(bytes_of(tape_file()), "# Abacor 计算记录 4\n5 ＋\n9 ＝\nAC\n");
    // The keys do what they always do.
    type("2+2=");
    EXPECT_EQ(display(), "4");
}

// Where the day changes the tab has a line with the new day's date, which no click selects and
// 复制全部 leaves out; the first day needs none.
TEST_F(TapeWindowTest, ADateLineStandsWhereTheDayChanges) {
    write_bytes(tape_file(),
                "# Abacor 计算记录 2\n"
                "2026-12-12 23:59:58\t1 ＋\n"
                "2026-12-12 23:59:59\t2 ＝\n"
                "2026-12-13 00:00:01\t7 ×\n"
                "2026-12-13 00:00:02\t5 ＝\n");
    restart();
    key(Qt::Key_F4);
    // (The start's AC follows, under today's date.)
    ASSERT_EQ(tab_lines().mid(0, 5), QStringList({"1 ＋", "2 ＝", "2026-12-13", "7 ×", "5 ＝"}));
    QListView* list = window_->tape_panel()->list();
    const QModelIndex day = list->model()->index(2, 0);
    EXPECT_FALSE(day.flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(list->model()->index(3, 0).flags() & Qt::ItemIsSelectable);
    click("Cmd_TapeCopy");
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains("2026"))
        << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(TapeWindowTest, AnUnwritableDataFolderKeepsTheTapeInMemoryAndSaysSoOnce) {
    write_bytes(home_.filePath("blocked"), "a file where a folder should be");
    qputenv("XDG_DATA_HOME", home_.filePath("blocked/data").toLocal8Bit());
    restart();
    auto* show = control<QLabel>("T_Show");
    const QColor normal = show->palette().color(QPalette::Window);
    QSignalSpy told(&window_->tape_keeper(), &TapeKeeper::cannotSave);
    type("2+3=");
    // Outside the tab: the display flashes.
    EXPECT_NE(show->palette().color(QPalette::Window), normal);
    key(Qt::Key_F4);
    EXPECT_EQ(tab_lines(), QStringList({"2", "3 ＋", "5 ＝"}));
    auto* note = window_->tape_panel()->findChild<QLabel*>("T_JL_Note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains("3 条")) << note->text().toStdString();
    type("4*4=");
    EXPECT_TRUE(note->text().contains("6 条")) << note->text().toStdString();
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(display(), "16");
}

TEST_F(TapeWindowTest, TheListKeepsTheReadersPlaceAndFollowsOnlyFromTheBottom) {
    for (int i = 0; i < 40; ++i) type("1+");
    key(Qt::Key_F4);
    QListView* list = window_->tape_panel()->list();
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    type("2+");
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(3);
    type("3+");
    EXPECT_EQ(bar->value(), 3);
}

}  // namespace
}  // namespace abacor

// The tape keeper without a window: every entry in the file as it is made, on a disk that
// fills up, with files from a later program, damaged files, links, and a clear taken back.
#include "mainwin/tape/tape_keeper.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "engine/key_table.h"
#include "tests/support/file_bytes.h"

namespace abacor {
namespace {

using testing::bytes_of;
using testing::write_bytes;

class TapeKeeperTest : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    void start() {
        keeper_ = std::make_unique<TapeKeeper>(calc_, folder());
        keeper_->set_retry_interval(10);
        calc_.Form_Load();
        keeper_->load();
    }
    void restart() {
        keeper_.reset();
        calc_.ClearTape();
        start();
    }
    virtual QString folder() { return dir_.path(); }
    void press(std::string_view keys) {
        for (const char c : keys) {
            calc_.Press(*key_by_token(std::string_view(&c, 1)));
            keeper_->changed();
        }
    }
    QString tape_file() { return QDir(folder()).filePath("tape.txt"); }
    QByteArray file_bytes() { return bytes_of(tape_file()); }
    QStringList file_lines() {
        return QString::fromUtf8(file_bytes()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
    NullEngineHost host_;
    Calculator calc_{host_};
    std::unique_ptr<TapeKeeper> keeper_;
};

TEST_F(TapeKeeperTest, EveryEntryIsInTheFileWithItsDateAsItIsMade) {
    press("6*7");
    // Without a save and before the calculation ends: a crash now loses nothing shown.
    ASSERT_EQ(file_lines().size(), 2);
    EXPECT_EQ(file_lines()[0], "# Abacor 计算记录 4");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\t6$")
                    .match(file_lines()[1])
                    .hasMatch())
        << file_lines()[1].toStdString();
    press("=");
    EXPECT_TRUE(file_lines().last().endsWith("\t42 ＝"));
    const QByteArray before = file_bytes();
    restart();
    // Read back with their dates; the run's end is added once, on disk too.
    ASSERT_EQ(calc_.tape().entries().size(), 4u);
    EXPECT_EQ(calc_.tape().entries()[2].when.size(), 19u);
    EXPECT_EQ(file_bytes(), before + "AC\n");
    press("1+1=");
    EXPECT_TRUE(file_lines().last().endsWith("\t2 ＝"));
    EXPECT_EQ(file_lines().size(), 8);
}

TEST_F(TapeKeeperTest, AClearCanBeTakenBackUntilTheNextEntry) {
    press("6*7=1+2=");
    const std::deque<TapeEntry> before = calc_.tape().entries();
    const QByteArray file_before = file_bytes();
    keeper_->clear();
    EXPECT_TRUE(calc_.tape().entries().empty());
    EXPECT_EQ(file_bytes(), "# Abacor 计算记录 4\n");
    ASSERT_TRUE(keeper_->can_undo_clear());
    keeper_->undo_clear();
    EXPECT_EQ(calc_.tape().entries(), before);
    EXPECT_EQ(file_bytes(), file_before);
    EXPECT_FALSE(keeper_->can_undo_clear());

    keeper_->clear();
    press("5+");
    EXPECT_FALSE(keeper_->can_undo_clear());
    keeper_->undo_clear();
    EXPECT_EQ(calc_.tape().entries().size(), 1u);
}

TEST_F(TapeKeeperTest, FilesItCannotOwnAreReadAndLeftAsTheyAre) {
    const QString other = dir_.filePath("elsewhere.txt");
    const struct {
        const char* what;
        QByteArray bytes;  // written as tape.txt, or behind a link to it when `link`
        bool link;
        std::size_t read;  // entries read (this run's separator aside)
        const char* note;  // in the tab's note
    } cases[] = {
        {"a later version", "# Abacor 计算记录 9\n2026-12-13 14:05:09\t5 ＝\nnew kind of line\n",
         false, 1, "更新版本"},
        {"a link", "# Abacor 计算记录 2\n5 ＝\n", true, 1, "符号链接"},
    };
    for (const auto& c : cases) {
        QFile::remove(tape_file());
        if (c.link) {
            write_bytes(other, c.bytes);
            ASSERT_TRUE(QFile::link(other, tape_file()));
        } else {
            write_bytes(tape_file(), c.bytes);
        }
        restart();
        EXPECT_EQ(calc_.tape().entries().size(), c.read + 1) << c.what;
        EXPECT_TRUE(keeper_->read_only()) << c.what;
        // Said outside the tab too: the tray's tooltip line.
        EXPECT_FALSE(keeper_->trouble().isEmpty()) << c.what;
        press("2+3=");
        keeper_->clear();
        keeper_->save();
        keeper_.reset();
        EXPECT_EQ(bytes_of(c.link ? other : tape_file()), c.bytes) << c.what;
        EXPECT_EQ(QFileInfo(tape_file()).isSymLink(), c.link) << c.what;
        EXPECT_FALSE(QFileInfo::exists(tape_file() + ".bad")) << c.what;
        start();
        EXPECT_TRUE(keeper_->note().contains(QString::fromUtf8(c.note))) << c.what;
    }
}

TEST_F(TapeKeeperTest, SoundFilesInOtherShapesAreReadNotCalledDamaged) {
    const QByteArray dated = "2026-12-13 14:05:09\t";
    const QByteArray huge_middle(static_cast<qsizetype>(kTapeFileLimit), '7');
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF# Abacor 计算记录 2\n" + dated + "5 ＝\n"},
        {"CRLF line ends", "# Abacor 计算记录 2\r\n" + dated + "5 ＝\r\n"},
        {"an older file without dates", "# Abacor 计算记录 1\n5 ＝\n"},
        {"beyond the read limit",
         "# Abacor 计算记录 2\n" + dated + "4 ＝\n" + huge_middle + "\n" + dated + "5 ＝\n"},
    };
    for (const auto& c : cases) {
        write_bytes(tape_file(), c.bytes);
        restart();
        ASSERT_GE(calc_.tape().entries().size(), 1u) << c.what;
        EXPECT_EQ(calc_.tape().entries()[calc_.tape().entries().size() - 2].number, "5") << c.what;
        EXPECT_TRUE(keeper_->note().isEmpty()) << c.what << ": " << keeper_->note().toStdString();
        EXPECT_FALSE(QFileInfo::exists(tape_file() + ".bad")) << c.what;
        EXPECT_TRUE(file_bytes().startsWith(c.bytes)) << c.what;
    }
}

TEST_F(TapeKeeperTest, DamagedFilesInTurnAreAllKeptAside) {
    const QByteArray first = "# Abacor 计算记录 2\n5 ＝\nnot a line\n";
    const QByteArray second = "garbage\n7 ＝\n";
    write_bytes(tape_file(), first);
    restart();
    write_bytes(tape_file(), second);
    restart();
    EXPECT_EQ(bytes_of(tape_file() + ".bad"), first);
    EXPECT_EQ(bytes_of(tape_file() + ".bad.1"), second);
    EXPECT_TRUE(keeper_->note().contains("tape.txt.bad.1"));
    EXPECT_TRUE(file_lines().contains("7 ＝"));
}

TEST_F(TapeKeeperTest, ACopyAsCsvReadsAsNumbers) {
    press("1234.5+3=2/3=");
    const QString path = dir_.filePath("copy.csv");
    ASSERT_TRUE(TapeKeeper::write_copy(path, calc_.tape().entries(), true));
    const QStringList rows = QString::fromUtf8(bytes_of(path)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 1 + static_cast<int>(calc_.tape().entries().size()));
    EXPECT_EQ(rows[0], QString::fromUtf8("\xEF\xBB\xBF日期时间,数值,标记,计算值"));
    EXPECT_EQ(rows[3].section(',', 1), "1237.5,＝,");
    // 2/3 is shown to the display's digits; the value used follows in full.
    EXPECT_EQ(rows.last().section(',', 3), "0.6666666666666666666666666667");
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(',');
        ASSERT_EQ(cells.size(), 4) << rows[i].toStdString();
        EXPECT_EQ(cells[0].size(), 19);
        bool number = false;
        cells[1].toDouble(&number);
        EXPECT_TRUE(number) << rows[i].toStdString();
    }
    EXPECT_FALSE(TapeKeeper::write_copy(dir_.filePath("no/such/folder/copy.csv"),
                                        calc_.tape().entries(), true));
}

// A data folder on a tmpfs of its own, small enough to fill.
class FullDiskTest : public TapeKeeperTest {
  protected:
    void SetUp() override {
        disk_ = dir_.filePath("disk");
        QDir().mkpath(disk_);
        if (::mount("tmpfs", disk_.toLocal8Bit().constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
        mounted_ = true;
        TapeKeeperTest::SetUp();
    }
    void TearDown() override {
        keeper_.reset();
        if (mounted_) ::umount2(disk_.toLocal8Bit().constData(), MNT_DETACH);
    }
    QString folder() override { return disk_ + "/Abacor"; }
    // Takes every byte that is left.
    void fill() {
        QFile filler(disk_ + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
    }
    void make_room() { ASSERT_TRUE(QFile::remove(disk_ + "/filler")); }

    QString disk_;
    bool mounted_ = false;
};

TEST_F(FullDiskTest, AFullDiskNeverShrinksTheFileAndTheEntriesFollowWhenThereIsRoom) {
    press("6*7=");
    QSignalSpy told(keeper_.get(), &TapeKeeper::cannotSave);
    QSignalSpy again(keeper_.get(), &TapeKeeper::savedAgain);
    fill();
    // The file's last block still has room: entries go on until it is full.
    QByteArray good;
    for (int i = 0; i < 5000 && told.isEmpty(); ++i) {
        good = file_bytes();
        press("1+");
    }
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(file_bytes(), good);
    press("2=3*3=");
    EXPECT_EQ(file_bytes(), good);
    EXPECT_EQ(keeper_->unsaved(), 6u);
    EXPECT_TRUE(keeper_->note().contains("6 条")) << keeper_->note().toStdString();
    // A clear needs the file written whole: the full disk keeps the old one whole instead.
    keeper_->clear();
    EXPECT_EQ(file_bytes(), good);
    keeper_->undo_clear();
    keeper_->save();
    EXPECT_EQ(file_bytes(), good);
    EXPECT_EQ(told.count(), 1);

    make_room();
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.count() == 1; }, 5000));
    EXPECT_EQ(keeper_->unsaved(), 0u);
    EXPECT_TRUE(keeper_->note().isEmpty());
    const std::deque<TapeEntry> made = calc_.tape().entries();
    restart();
    ASSERT_EQ(calc_.tape().entries().size(), made.size() + 1);  // and the run's end
    EXPECT_EQ(calc_.tape().entries()[made.size() - 1], made.back());
}

}  // namespace
}  // namespace abacor

// One tape file shared by two calculators and by other programs, kept private, and left in a
// sound state by a run that was stopped half way.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "engine/key_table.h"
#include "mainwin/tape/tape_keeper.h"
#include "mainwin/tape/tape_store.h"
#include "mainwin/window/remembered_choices.h"
#include "tests/support/file_bytes.h"

namespace abacor {
namespace {

using testing::bytes_of;
using testing::mode_of;
using testing::write_bytes;

// A tape file of `count` dated results 1, 2, 3, ...
QByteArray tape_of(int count) {
    QByteArray bytes = "# Abacor 计算记录 2\n";
    for (int i = 1; i <= count; ++i)
        bytes += "2026-12-13 09:00:00\t" + QByteArray::number(i) + " ＝\n";
    return bytes;
}

// A calculator with its tape keeper, as a running program has them.
struct Station {
    explicit Station(const QString& folder) : keeper(calc, folder) {
        keeper.set_retry_interval(10);
        calc.Form_Load();
        keeper.load();
    }
    void press(std::string_view keys) {
        for (const char c : keys) {
            calc.Press(*key_by_token(std::string_view(&c, 1)));
            keeper.changed();
        }
    }
    NullEngineHost host;
    Calculator calc{host};
    TapeKeeper keeper;
};

class TapeSharingTest : public ::testing::Test {
  protected:
    virtual QString folder() { return dir_.filePath("Abacor"); }
    QString tape_file() { return QDir(folder()).filePath("tape.txt"); }
    QStringList file_lines() {
        return QString::fromUtf8(bytes_of(tape_file()))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The results in the file, in order.
    QStringList results() {
        QStringList found;
        for (const QString& line : file_lines())
            if (line.endsWith(QStringLiteral(" ＝"))) found << line.section('\t', -1).chopped(2);
        return found;
    }
    QTemporaryDir dir_;
};

TEST_F(TapeSharingTest, TwoCalculatorsAndAScriptOnOneTapeKeepEveryLine) {
    Station one(folder());
    Station two(folder());
    one.press("1+1=");
    two.press("2+2=");
    // Another program appends a line, then a last line without its line break.
    write_bytes(tape_file(), "2026-12-13 09:00:00\t5 ＝\n", true);
    one.press("3+3=");
    write_bytes(tape_file(), "2026-12-13 09:00:01\t7 ＝", true);
    two.press("4+4=");
    one.press("5+5=");
    EXPECT_EQ(results(), QStringList({"2", "4", "5", "6", "7", "8", "10"}));

    // Read as a sound file, nothing set aside.
    Station later(folder());
    EXPECT_TRUE(later.keeper.note().isEmpty()) << later.keeper.note().toStdString();
    EXPECT_FALSE(QFileInfo::exists(tape_file() + ".bad"));
}

TEST_F(TapeSharingTest, AClearAndATrimKeepTheLinesOthersAdded) {
    Station one(folder());
    Station two(folder());
    one.press("1+1=");
    two.press("2+2=");
    one.keeper.clear();
    EXPECT_EQ(results(), QStringList({"4"}));
    one.keeper.undo_clear();
    EXPECT_EQ(results(), QStringList({"2", "4"}));

    // Past the trim mark with a line another program added: the next entry has the file cut to
    // the newest, that line among them.
    write_bytes(tape_file(), tape_of(static_cast<int>(kTapeLimit + kTapeLimit / 10) + 10));
    write_bytes(tape_file(), "2026-12-13 09:00:02\t77 ＝\n", true);
    one.press("7*7=");
    const QStringList after = results();
    EXPECT_LE(file_lines().size(), static_cast<int>(kTapeLimit) + 10);  // and what followed
    ASSERT_GE(after.size(), 2);
    EXPECT_EQ(after.mid(after.size() - 2), QStringList({"77", "49"}));
}

TEST_F(TapeSharingTest, LeftoversOfAStoppedRunGoAndWhatIsHeldStays) {
    Station holder(folder());
    holder.press("1+1=");
    holder.keeper.clear();  // its old file is held while the clear can be taken back
    const QStringList held =
        QDir(folder()).entryList({"tape.txt.cleared-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(held.size(), 1);
    for (const char* stale : {"tape.txt.tmp-Ab12Cd", "tape.txt.Xy12Zw", "tape.txt.cleared-1-0"})
        write_bytes(QDir(folder()).filePath(stale), tape_of(3));
    write_bytes(QDir(folder()).filePath("tape.txt.bad.10"), tape_of(3));

    Station next(folder());
    EXPECT_EQ(QDir(folder()).entryList({"tape.txt.*"}, QDir::Files | QDir::Hidden),
              QStringList({"tape.txt.bad.10", held[0]}));
    holder.keeper.undo_clear();
    EXPECT_EQ(results(), QStringList({"2"}));
}

TEST_F(TapeSharingTest, ADamagedFileIsSetAsideOnceItsSoundCopyIsReady) {
    const QByteArray damaged = "# Abacor 计算记录 2\n2026-12-13 09:00:00\t5 ＝\nnot a line\n";
    write_bytes(tape_file(), damaged);
    // A run that linked it aside and was stopped before its sound copy took its place.
    ASSERT_EQ(::link(QFile::encodeName(tape_file()).constData(),
                     QFile::encodeName(tape_file() + ".bad").constData()),
              0);
    Station station(folder());
    EXPECT_EQ(bytes_of(tape_file() + ".bad"), damaged);
    EXPECT_FALSE(QFileInfo::exists(tape_file() + ".bad.1"));
    EXPECT_EQ(results(), QStringList({"5"}));
    EXPECT_TRUE(station.keeper.note().contains("tape.txt.bad"))
        << station.keeper.note().toStdString();
}

TEST_F(TapeSharingTest, AnOlderFileSaysTheNewVersionBeforeItsFirstLineOfANewKind) {
    write_bytes(tape_file(), tape_of(2));
    Station station(folder());
    station.press("5=");
    EXPECT_EQ(file_lines().first(), "# Abacor 计算记录 2") << "no tax line: appended as it was";
    station.press("100");
    station.calc.Press(*key_by_token("tax+"));
    station.keeper.changed();
    EXPECT_EQ(file_lines().first(), "# Abacor 计算记录 4");
    EXPECT_EQ(results(), QStringList({"1", "2", "5", "113"}));
    // An older reader of the file as it is now skips nothing as damage it would set aside.
    const TapeFileContents read = read_tape_file(bytes_of(tape_file()).toStdString());
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.entries.size(), 8U) << "the two results, the start's AC and five lines";
}

TEST_F(TapeSharingTest, AResultWithItsValueUsedComesInVersion4) {
    write_bytes(tape_file(), "# Abacor 计算记录 3\n2026-12-13 09:00:00\t9 税率\n");
    Station station(folder());
    ASSERT_TRUE(station.calc.SetRoundingMode("四舍五入"));
    ASSERT_TRUE(station.calc.SetPlaces("2"));
    station.press("1/3=");
    EXPECT_EQ(file_lines().first(), "# Abacor 计算记录 4");
    EXPECT_TRUE(file_lines().last().endsWith("\t0.33 ＝ [0.3333333333333333333333333333]"))
        << file_lines().last().toStdString();
    const TapeFileContents read = read_tape_file(bytes_of(tape_file()).toStdString());
    EXPECT_FALSE(read.damaged);
    ASSERT_FALSE(read.entries.empty());
    EXPECT_EQ(read.entries.back().used, "0.3333333333333333333333333333");
}

TEST_F(TapeSharingTest, TheFiguresAreTheUsersAloneWhateverTheUmask) {
    const mode_t old_mask = ::umask(022);
    {
        // Folders this program makes, and its files.
        const QString nested = dir_.filePath("share/Abacor");
        Station station(nested);
        station.press("6*7=");
        EXPECT_EQ(mode_of(dir_.filePath("share")), 0700u);
        EXPECT_EQ(mode_of(nested), 0700u);
        EXPECT_EQ(mode_of(QDir(nested).filePath("tape.txt")), 0600u);
        for (const char* name : {"copy.csv", "copy.txt"}) {
            const QString copy = dir_.filePath(name);
            ASSERT_TRUE(TapeKeeper::write_copy(copy, station.calc.tape().entries(),
                                               QString(name).endsWith("csv")));
            EXPECT_EQ(mode_of(copy), 0600u) << name;
        }
    }
    {
        // Wider modes from an earlier version are narrowed; so is a damaged file set aside.
        write_bytes(tape_file(), "# Abacor 计算记录 2\nnot a line\n");
        ::chmod(QFile::encodeName(tape_file()).constData(), 0644);
        ::chmod(QFile::encodeName(folder()).constData(), 0755);
        Station station(folder());
        station.press("1+1=");
        EXPECT_EQ(mode_of(folder()), 0700u);
        EXPECT_EQ(mode_of(tape_file()), 0600u);
        EXPECT_EQ(mode_of(tape_file() + ".bad"), 0600u);
    }
    {
        write_remembered_choices(RememberedChoices{true, false});
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Abacor";
        EXPECT_EQ(mode_of(config), 0700u);
        EXPECT_EQ(mode_of(config + "/abacor.conf"), 0600u);
        EXPECT_TRUE(read_remembered_choices().grouping);
        write_remembered_choices(RememberedChoices{});
    }
    ::umask(old_mask);
}

TEST_F(TapeSharingTest, AFolderThatCannotBeWrittenStillTakesEntriesPastTheTrimMark) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run the writer as another user";
    // The writer runs as nobody, to whom the folder is read-only and the file writable.
    constexpr uid_t kNobody = 65534;
    const int earlier = static_cast<int>(kTapeLimit + kTapeLimit / 10) + 5;
    write_bytes(tape_file(), tape_of(earlier));
    const QByteArray folder_name = QFile::encodeName(folder());
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0711), 0);
    ASSERT_EQ(::chown(folder_name.constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(QFile::encodeName(tape_file()).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(folder_name.constData(), 0500), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        TapeStore store(folder());
        store.load();
        std::deque<TapeEntry> entries;
        for (int i = 1; i <= 10; ++i)
            entries.push_back({TapeKind::result, std::to_string(i * 2), "＝", ""});
        const bool appended = store.append(entries, 0);
        const bool trimmed = store.trim();
        ::_exit(appended && !trimmed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(folder_name.constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const QStringList after = results();
    ASSERT_EQ(after.size(), earlier + 10);
    EXPECT_EQ(after.last(), "20");
}

// A data folder on a tmpfs of its own, small enough to fill.
class SmallDiskTest : public TapeSharingTest {
  protected:
    void SetUp() override {
        disk_ = dir_.filePath("disk");
        QDir().mkpath(disk_);
        if (::mount("tmpfs", QFile::encodeName(disk_).constData(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount2(QFile::encodeName(disk_).constData(), MNT_DETACH);
    }
    QString folder() override { return disk_ + "/Abacor"; }
    // Takes all but `left` bytes of what is free.
    void fill(qint64 left) {
        struct statvfs disk {};
        ASSERT_EQ(::statvfs(QFile::encodeName(disk_).constData(), &disk), 0);
        const auto free = static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize);
        QFile filler(disk_ + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        for (qint64 written = 0; written + block.size() <= free - left; written += block.size()) {
            if (filler.write(block) != block.size()) break;
        }
        if (left == 0) {
            while (filler.write("x", 1) == 1) {
            }
        }
    }
    void make_room() { ASSERT_TRUE(QFile::remove(disk_ + "/filler")); }

    QString disk_;
    bool mounted_ = false;
};

TEST_F(SmallDiskTest, AtTheTrimMarkWithoutRoomForACopyEveryEntryIsStillAppended) {
    const int earlier = static_cast<int>(kTapeLimit + kTapeLimit / 10) - 1;
    write_bytes(tape_file(), tape_of(earlier));
    fill(64 * 1024);
    {
        Station station(folder());
        QSignalSpy told(&station.keeper, &TapeKeeper::cannotSave);
        for (int i = 1; i <= 10; ++i)
            station.press(QStringLiteral("%1*2=").arg(i % 10).toStdString());
        EXPECT_EQ(told.count(), 1);
        EXPECT_FALSE(station.keeper.trouble().isEmpty());
        EXPECT_TRUE(station.keeper.note().contains("无法整理"))
            << station.keeper.note().toStdString();
        EXPECT_FALSE(station.keeper.failing());
        station.keeper.save();
    }
    const QStringList after = results();
    ASSERT_EQ(after.size(), earlier + 10);
    EXPECT_EQ(after.mid(earlier),
              QStringList({"2", "4", "6", "8", "10", "12", "14", "16", "18", "0"}));
    // With room again, the next entry trims it.
    make_room();
    Station later(folder());
    later.press("1+1=");
    EXPECT_LE(file_lines().size(), static_cast<int>(kTapeLimit) + 10);  // and what followed
    EXPECT_EQ(results().last(), "2");
}

TEST_F(SmallDiskTest, AClearTakenBackOnAFullDiskIsOnTheDiskAtOnce) {
    // Full before the clear, or filled between the clear and its undo: either way the file holds
    // every entry again the moment 撤销 is pressed, before any exit that a kill would skip.
    for (const bool full_before : {true, false}) {
        QFile::remove(disk_ + "/filler");
        write_bytes(tape_file(), tape_of(300));
        Station station(folder());
        const std::size_t shown = station.calc.tape().entries().size();
        if (full_before) fill(0);
        station.keeper.clear();
        if (!full_before) fill(0);
        station.keeper.undo_clear();
        EXPECT_EQ(results().size(), 300) << full_before;
        EXPECT_EQ(station.calc.tape().entries().size(), shown) << full_before;
    }
}

}  // namespace
}  // namespace abacor

// The tape's pure parts: lines, the tape file (written, read back, read when damaged or from a
// later program), the bound on its length, dates, and the plain text and CSV it is copied as.
#include "engine/tape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace abacor;

std::deque<TapeEntry> sample() {
    return {
        {TapeKind::operand, "2", ""},
        {TapeKind::operand, "3", "＋"},
        {TapeKind::result, "5", "＝"},
        {TapeKind::percent, "10", "%"},
        {TapeKind::root, "2", "√"},
        {TapeKind::memory, "4", "M+"},
        {TapeKind::memory, "", "MC"},
        {TapeKind::error, "", "0不能为除数"},
        {TapeKind::error, "", "溢出"},
        {TapeKind::separator, "", ""},
        {TapeKind::result, "1.4142135623731", "＝"},
        {TapeKind::result, "1.581138830E-05", "＝"},
        {TapeKind::operand, "-0.5", "÷"},
        {TapeKind::tax, "9.5", "税率"},
        {TapeKind::tax, "100", "+税9.5%"},
        {TapeKind::tax, "9.5", "税额"},
        {TapeKind::tax, "-113", "−税13%"},
        {TapeKind::result, "3.33", "＝", "", "3.3333333333333333333333333333"},
        {TapeKind::result, "-1E+20", "＝", "", "-123456789012345678901234567.89"},
    };
}

TEST(TapeFile, WritesAndReadsBackEveryKindOfEntry) {
    const std::deque<TapeEntry> entries = sample();
    const TapeFileContents read = read_tape_file(write_tape_file(entries));
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(std::deque<TapeEntry>(read.entries.begin(), read.entries.end()), entries);
    EXPECT_TRUE(read_tape_file("").entries.empty());
}

TEST(TapeFile, ReadsADamagedFileAsFarAsItMakesSense) {
    const std::string header = std::string(kTapeFileHeader) + "\n";
    const struct {
        const char* what;
        std::string bytes;
        std::size_t kept;
    } cases[] = {
        {"no header", "2\n3 ＋\n", 2},
        {"line out of form", header + "2\nhello\n3 ＋\n", 2},
        {"unknown mark", header + "2 ?\n3 ＋\n", 1},
        {"tax marks out of form", header + "2 +税100%\n2 −税13\n2 -税13%\n2 +税-1%\n3 ＋\n", 1},
        {"number out of form", header + "2x ＋\n1,5 ＋\n3 ＋\n", 1},
        {"value used out of form or place",
         header + "3 ＝ [x]\n3 ＋ [3.5]\n3 ＝ [3] [4]\n3 ＝ 3.5]\n3 ＝ []\n3 ＝ [3.5]\n", 1},
        {"invalid UTF-8", header + "2 \xe2\x80\n3 ＋\n", 1},
        {"binary", header + std::string("\x00\x01\x02\x7f", 4) + "\n5 ＝\n", 1},
        {"line too long", header + std::string(5000, '1') + "\n5 ＝\n", 1},
        {"CRLF lines are fine but a stray CR is not", header + "5 ＝\r\n\r5\n", 1},
        {"only garbage", std::string("\x89PNG\r\n\x1a\n\x00\x00", 10), 0},
    };
    for (const auto& c : cases) {
        const TapeFileContents read = read_tape_file(c.bytes);
        EXPECT_TRUE(read.damaged) << c.what;
        EXPECT_EQ(read.entries.size(), c.kept) << c.what;
    }
}

TEST(TapeFile, ReadsWhatIsSoundWhateverItsShape) {
    const std::string dated = "2026-12-13 14:05:09\t";
    const struct {
        const char* what;
        std::string bytes;
        bool cut;
        bool damaged;
        int version;
        std::size_t kept;
    } cases[] = {
        {"a version 1 file without dates", "# Abacor 计算记录 1\n5 ＝\n", false, false, 1, 1},
        {"dated lines", "# Abacor 计算记录 2\n" + dated + "5 ＝\n" + dated + "AC\n", false, false,
         2, 2},
        {"a byte-order mark", "\xEF\xBB\xBF# Abacor 计算记录 2\n5 ＝\n", false, false, 2, 1},
        {"CRLF line ends", "# Abacor 计算记录 2\r\n" + dated + "5 ＝\r\n", false, false, 2, 1},
        {"the tail of a huge file: its first, partial line dropped",
         "# Abacor 计算记录 2\n23 ＋\n5 ＝\n", true, false, 2, 1},
        {"a later version: lines it does not know skipped",
         std::string(kTapeFileHeaderStart) + std::to_string(kTapeFileVersion + 1) +
             "\n5 ＝\n5 ＝ 元\n",
         false, false, kTapeFileVersion + 1, 1},
        {"a date out of form", "# Abacor 计算记录 2\n2026-13\t5 ＝\n", false, true, 2, 0},
        {"a header with no version", "# Abacor 计算记录 \n5 ＝\n", false, true, 0, 1},
    };
    for (const auto& c : cases) {
        const TapeFileContents read = read_tape_file(c.bytes, c.cut);
        EXPECT_EQ(read.damaged, c.damaged) << c.what;
        EXPECT_EQ(read.version, c.version) << c.what;
        EXPECT_EQ(read.entries.size(), c.kept) << c.what;
    }
    const TapeFileContents dates = read_tape_file("# Abacor 计算记录 2\n" + dated + "5 ＝\n");
    ASSERT_EQ(dates.entries.size(), 1u);
    EXPECT_EQ(dates.entries[0].when, "2026-12-13 14:05:09");
    EXPECT_EQ(tape_file_line(dates.entries[0]), dated + "5 ＝\n");
}

TEST(TapeFile, TheTailOfALargeFileWithoutHeaderDropsOnlyItsCutLine) {
    // The file's whole first line, then a tail that begins with what is left of "123 ＋".
    const TapeFileContents read = read_tape_file("2\n23 ＋\n5 ＝\n", true);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.lines, 2u);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(tape_line(read.entries[0]), "2");
    EXPECT_EQ(tape_line(read.entries[1]), "5 ＝");
}

TEST(Tape, DatesEntriesAndGivesBackAClear) {
    Tape tape;
    tape.add({TapeKind::operand, "1", ""});
    EXPECT_TRUE(tape.entries()[0].when.empty());  // no clock: the driver's entries
    int tick = 0;
    tape.set_clock([&] { return "2026-12-1" + std::to_string(++tick) + " 23:59:59"; });
    tape.add({TapeKind::operand, "2", "＋"});
    tape.add({TapeKind::result, "3", "＝"});
    EXPECT_EQ(tape.entries()[2].when, "2026-12-12 23:59:59");
    EXPECT_EQ(tape.added(), 3u);
    EXPECT_EQ(tape_day(tape.entries(), "2026-12-12").size(), 1u);
    EXPECT_TRUE(tape_day(tape.entries(), "2026-12-1").empty());

    const std::deque<TapeEntry> before = tape.entries();
    tape.clear();
    tape.restore(before);
    EXPECT_EQ(tape.entries(), before);
}

TEST(TapeCsv, NumbersRawAMarkColumnAndADateColumn) {
    const std::deque<TapeEntry> entries = {
        {TapeKind::operand, "1234.5", "", "2026-12-13 14:05:09"},
        {TapeKind::result, "1.581138830E-05", "＝", "2026-12-13 14:05:10"},
        {TapeKind::result, "3.33", "＝", "2026-12-13 14:05:11", "3.3333333333333333333333333333"},
        {TapeKind::error, "", "溢出", ""},
        {TapeKind::separator, "", "", ""},  // where a run began: no row
        {TapeKind::separator, "", "", "2026-12-13 14:05:12"},
    };
    EXPECT_EQ(tape_csv(entries),
              "\xEF\xBB\xBF日期时间,数值,标记,计算值\r\n"
              "2026-12-13 14:05:09,1234.5,,\r\n"
              "2026-12-13 14:05:10,1.581138830E-05,＝,\r\n"
              "2026-12-13 14:05:11,3.33,＝,3.3333333333333333333333333333\r\n"
              ",,溢出,\r\n"
              "2026-12-13 14:05:12,,AC,\r\n");
}

TEST(PaperTape, DaysCalculationsAndTheirItemsTotalsAndCapitals) {
    using K = PaperLine::Kind;
    const std::deque<TapeEntry> entries = {
        {TapeKind::separator, "", "", ""},  // where a run began: no line
        {TapeKind::operand, "1409.5", "", "2026-12-13 09:00:00"},
        {TapeKind::operand, "200", "＋", "2026-12-13 09:00:01"},
        {TapeKind::memory, "5", "MR", "2026-12-13 09:00:02"},
        {TapeKind::result, "1609.5", "＝", "2026-12-13 09:00:03"},
        {TapeKind::separator, "", "", "2026-12-13 09:00:04"},
        {TapeKind::operand, "1", "", "2026-12-13 09:01:00"},
        {TapeKind::operand, "0", "÷", "2026-12-13 09:01:01"},
        {TapeKind::error, "", "0不能为除数", "2026-12-13 09:01:02"},
        {TapeKind::operand, "10", "", "2026-12-14 10:00:00"},
        {TapeKind::operand, "3", "÷", "2026-12-14 10:00:01"},
        {TapeKind::result, "3.33", "＝", "2026-12-14 10:00:02", "3.3333333333333333333333333333"},
    };
    EXPECT_EQ(paper_tape_lines(entries), (std::vector<PaperLine>{
                                             {K::day, "2026-12-13", ""},
                                             {K::entry, "1409.5", ""},
                                             {K::entry, "200", "＋"},
                                             {K::entry, "5", "MR"},
                                             {K::result, "1609.5", "＝"},
                                             {K::count, "项数 2", ""},
                                             {K::total, "1609.5", "合计"},
                                             {K::capitals, "人民币壹仟陆佰零玖元伍角整", ""},
                                             {K::dashes, "", ""},
                                             {K::entry, "1", ""},
                                             {K::entry, "0", "÷"},
                                             {K::entry, "0不能为除数", ""},
                                             {K::day, "2026-12-14", ""},
                                             {K::entry, "10", ""},
                                             {K::entry, "3", "÷"},
                                             {K::result, "≈3.33", "＝"},
                                             {K::count, "项数 2", ""},
                                             {K::total, "3.33", "合计"},
                                             {K::capitals, "人民币叁元叁角叁分", ""},
                                         }));
    EXPECT_TRUE(paper_tape_lines({}).empty());
}

TEST(Tape, KeepsTheNewestTenThousandEntries) {
    Tape tape;
    for (std::size_t i = 0; i < kTapeLimit + 5; ++i)
        tape.add({TapeKind::operand, std::to_string(i), "＋"});
    ASSERT_EQ(tape.entries().size(), kTapeLimit);
    EXPECT_EQ(tape.entries().front().number, "5");
    EXPECT_EQ(tape.dropped(), 5u);

    std::string file = std::string(kTapeFileHeader) + "\n";
    for (std::size_t i = 0; i < kTapeLimit + 3; ++i) file += std::to_string(i) + " ＝\n";
    const TapeFileContents read = read_tape_file(file);
    EXPECT_FALSE(read.damaged);
    ASSERT_EQ(read.entries.size(), kTapeLimit);
    EXPECT_EQ(read.entries.front().number, "3");
}

TEST(Tape, EarlierEntriesGoFirstAndEachRunIsKeptApart) {
    Tape tape;
    tape.add_separator();  // nothing to separate yet
    EXPECT_TRUE(tape.entries().empty());
    tape.add({TapeKind::operand, "7", ""});
    tape.prepend({{TapeKind::operand, "1", ""}, {TapeKind::operand, "2", "＋"}});
    ASSERT_EQ(tape.entries().size(), 4u);
    EXPECT_EQ(tape_line(tape.entries()[0]), "1");
    EXPECT_EQ(tape_line(tape.entries()[2]), "AC");
    EXPECT_EQ(tape_line(tape.entries()[3]), "7");
    tape.add_separator();
    tape.add_separator();
    EXPECT_EQ(tape.entries().size(), 5u);

    Tape fresh;  // read before this run recorded anything
    fresh.prepend({{TapeKind::result, "5", "＝"}});
    fresh.add_separator();
    EXPECT_EQ(fresh.entries().size(), 2u);
    fresh.prepend({{TapeKind::separator, "", ""}});
    EXPECT_EQ(fresh.entries().size(), 3u);
}

TEST(TapePlainText, AlignsNumbersAndSetsResultsApart) {
    const std::deque<TapeEntry> entries = {
        {TapeKind::operand, "1234.5", ""},  {TapeKind::operand, "3", "＋"},
        {TapeKind::result, "1237.5", "＝"}, {TapeKind::separator, "", ""},
        {TapeKind::error, "", "溢出"},
    };
    EXPECT_EQ(tape_plain_text(entries),
              "1234.5\n"
              "     3 ＋\n"
              "------\n"
              "1237.5 ＝\n"
              "---------\n"
              "  溢出\n");
    EXPECT_EQ(text_columns("１２a"), 5u);
}

}  // namespace

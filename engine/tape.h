// The paper tape (计算记录): what the keypad did, one entry a line, like an adding machine's roll.
// Pure C++: the entries, their text form (one line each, also the line of the tape file), the
// reading of a tape file, and the plain text and CSV the tape is copied and saved as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace abacor {

enum class TapeKind {
    operand,    // a committed operand; mark: the operator it was applied with, or none
    result,     // an equals result; mark "＝"
    percent,    // the number percent was taken of; mark "%"
    root,       // the number a square root was taken of; mark "√"
    memory,     // M+ MS MR MC GT with the value they used (MC has none)
    tax,        // the amount taxed, "+税13%" or "−税13%"; the tax, "税额"; a rate, "税率"
    error,      // "0不能为除数" or "溢出", no number
    separator,  // AC: the end of a calculation
};

struct TapeEntry {
    TapeKind kind = TapeKind::operand;
    std::string number;  // the calculator's text of a number; empty when the entry has none
    std::string mark;    // operator glyph, "＝", "%", "√", "M+"..., or the error message
    // The local date and time the entry was made, "2026-12-13 14:05:09"; empty when not known
    // (a file from before dates were kept, a tape without a clock).
    std::string when{};
    // A result's full value where the display showed it rounded or cut, the value the
    // calculation went on with; empty where the two are the same.
    std::string used{};
    bool operator==(const TapeEntry&) const = default;
};

// A number as the calculator writes one (plain or a double's exponent form).
bool is_tape_number(std::string_view text);

// The entry as one line: "2", "3 ＋", "5 ＝", "10 %", "2 √", "4 M+", "MC", "100 +税13%",
// "13 税额", "9 税率", "溢出", "AC"; a result shown rounded carries the value used,
// "3.33 ＝ [3.3333333333333333333333333333]".
std::string tape_line(const TapeEntry& entry);
// The entry a line stands for; nothing for a line that is not one of the forms above.
std::optional<TapeEntry> parse_tape_line(std::string_view line);

// The newest entries kept; older ones fall off the start.
inline constexpr std::size_t kTapeLimit = 10000;
// A tape file larger than this is read only as far back from its end.
inline constexpr std::size_t kTapeFileLimit = 4 * 1024 * 1024;

class Tape {
  public:
    const std::deque<TapeEntry>& entries() const noexcept { return entries_; }
    // Grows with every change, so a viewer can tell that it has to redraw or save.
    std::uint64_t revision() const noexcept { return revision_; }
    // How many entries were ever added at the end, and how many fell off the start since.
    std::uint64_t added() const noexcept { return added_; }
    std::uint64_t dropped() const noexcept { return dropped_; }
    // What stamps each new entry with its date and time; none leaves `when` as it is.
    void set_clock(std::function<std::string()> clock) { clock_ = std::move(clock); }

    void add(TapeEntry entry);
    // A separator, unless the tape is empty or already ends in one.
    void add_separator();
    // Entries from an earlier run go before this run's, within the limit.
    void prepend(const std::vector<TapeEntry>& earlier);
    void clear();
    // Entries taken back after a clear go before whatever came since, within the limit.
    void restore(const std::deque<TapeEntry>& cleared);

  private:
    void trim();
    std::deque<TapeEntry> entries_;
    std::uint64_t revision_ = 0;
    std::uint64_t added_ = 0;
    std::uint64_t dropped_ = 0;
    std::function<std::string()> clock_;
};

// The file's first line is the header followed by the version. Version 1 had no dates;
// version 2 puts each entry's date and time before it, separated by a tab; version 3 adds the
// tax keys' marks, which a version 2 reader would take for damage.
inline constexpr std::string_view kTapeFileHeaderStart = "# Abacor 计算记录 ";
inline constexpr std::string_view kTapeFileHeader = "# Abacor 计算记录 4";
inline constexpr int kTapeFileVersion = 4;
// The version a file must say before the entry: 3 for the tax keys' lines, 4 for a result
// with its value used; 1 for what every version reads.
int tape_version_needed(const TapeEntry& entry) noexcept;

struct TapeFileContents {
    std::vector<TapeEntry> entries;  // the newest kTapeLimit of the lines that made sense
    bool damaged = false;            // something was skipped: the file is not one we wrote
    // The header's version; newer than kTapeFileVersion: a later program wrote it, and what
    // this one does not understand in it was skipped without calling it damaged.
    int version = 0;
    bool newer() const noexcept { return version > kTapeFileVersion; }
    std::size_t lines = 0;  // entry lines read, the header aside
};

// Reads the bytes of a tape file as far as they make sense: a byte-order mark and CRLF line
// ends are fine, and so is a version 1 file without dates. `cut_at_start`: the bytes are the
// file's first line followed by the last kTapeFileLimit bytes of a larger file.
TapeFileContents read_tape_file(std::string_view bytes, bool cut_at_start = false);
// The bytes of a tape file holding `entries`.
std::string write_tape_file(const std::deque<TapeEntry>& entries);
// One entry's line in the file, line break included.
std::string tape_file_line(const TapeEntry& entry);

// The tape as plain text: numbers right-aligned on one column, the mark to their right,
// results under a rule, AC as a dashed line; one entry a line, each ending in a line break.
std::string tape_plain_text(const std::deque<TapeEntry>& entries);
// The tape as CSV for a spreadsheet: date and time, the number as written (a spreadsheet reads
// it as a number), the mark, and a result's value used where it was shown rounded; UTF-8 with a
// byte-order mark, CRLF line ends. Where a run of the program began is no row.
std::string tape_csv(const std::deque<TapeEntry>& entries);
// One line of the tape printed as a paper tape.
struct PaperLine {
    enum class Kind {
        day,       // the date where the day changes: `text`
        entry,     // a number and its mark, or an error in `text`
        result,    // a result under a rule, "≈" before a number shown rounded
        dashes,    // AC: the end of a calculation
        count,     // "项数 3" closing a calculation that has a result
        total,     // "合计" and the last result
        capitals,  // the total in capitals, 人民币…
    };
    Kind kind = Kind::entry;
    std::string text;
    std::string mark;
    bool operator==(const PaperLine&) const = default;
};
// The entries as the lines of a paper tape: a date line where the day changes, each
// calculation closed by its item count (the numbers it took in), its total (its last result)
// and the total in capitals. A run's start is no line.
std::vector<PaperLine> paper_tape_lines(const std::deque<TapeEntry>& entries);

// The entries of one day ("2026-12-13"), by their date.
std::deque<TapeEntry> tape_day(const std::deque<TapeEntry>& entries, std::string_view day);

// Width of a text in columns of a fixed-pitch font: East Asian wide characters take two.
std::size_t text_columns(std::string_view utf8_text) noexcept;

}  // namespace abacor

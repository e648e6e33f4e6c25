#include "engine/tape.h"

#include <algorithm>
#include <array>

#include "engine/decimal/decimal.h"
#include "engine/text/amount_capitals.h"
#include "engine/text/engine_texts.h"

namespace abacor {
namespace {

struct MarkRow {
    std::string_view mark;
    TapeKind kind;
};

constexpr std::array<MarkRow, 11> kMarks{{
    {kPlusGlyph, TapeKind::operand},
    {kMinusGlyph, TapeKind::operand},
    {kTimesGlyph, TapeKind::operand},
    {kDivideGlyph, TapeKind::operand},
    {"＝", TapeKind::result},
    {"%", TapeKind::percent},
    {"√", TapeKind::root},
    {"M+", TapeKind::memory},
    {"MS", TapeKind::memory},
    {"MR", TapeKind::memory},
    {"GT", TapeKind::memory},
}};

constexpr std::string_view kSeparatorLine = "AC";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kMemoryClear = "MC";
constexpr std::size_t kLongestNumber = 64;

bool valid_utf8(std::string_view text);

// "+税13%", "−税9.5%": the sign of the key, then the rate it used.
bool is_tax_key_mark(std::string_view mark) {
    if (mark.starts_with(kAddTaxMark)) {
        mark.remove_prefix(kAddTaxMark.size());
    } else if (mark.starts_with(kTakeTaxMark)) {
        mark.remove_prefix(kTakeTaxMark.size());
    } else {
        return false;
    }
    if (!mark.ends_with('%')) return false;
    mark.remove_suffix(1);
    if (mark.empty() || mark.find_first_not_of("0123456789.") != std::string_view::npos)
        return false;
    const DecimalResult rate = Decimal::parse(mark);
    return rate.ok() && rate.value.compare(Decimal::from_int(100)) < 0;
}

}  // namespace

bool is_tape_number(std::string_view text) {
    if (text.empty() || text.size() > kLongestNumber) return false;
    if (text.find_first_not_of("0123456789.-+E") != std::string_view::npos) return false;
    return Decimal::parse(text).status != DecimalStatus::invalid;
}

namespace {

bool valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t') return false;  // control bytes mean binary
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

std::size_t code_point_columns(char32_t c) {
    // East Asian wide and full-width ranges that this program writes.
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6);
    return wide ? 2 : 1;
}

std::string pad_left(std::string_view text, std::size_t columns) {
    const std::size_t used = text_columns(text);
    std::string out(used < columns ? columns - used : 0, ' ');
    out += text;
    return out;
}

}  // namespace

std::size_t text_columns(std::string_view text) noexcept {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, text.size() - i);
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        columns += code_point_columns(code);
        i += length;
    }
    return columns;
}

std::string tape_line(const TapeEntry& entry) {
    switch (entry.kind) {
        case TapeKind::separator:
            return std::string(kSeparatorLine);
        case TapeKind::error:
            return entry.mark;
        default:
            break;
    }
    if (entry.number.empty()) return entry.mark;
    if (entry.mark.empty()) return entry.number;
    std::string line = entry.number + " " + entry.mark;
    if (!entry.used.empty()) line += " [" + entry.used + "]";
    return line;
}

int tape_version_needed(const TapeEntry& entry) noexcept {
    if (!entry.used.empty()) return 4;
    if (entry.kind == TapeKind::tax) return 3;
    return 1;
}

std::optional<TapeEntry> parse_tape_line(std::string_view line) {
    if (line.ends_with(']')) {
        // A result and the value it went on with.
        const auto open = line.rfind(" [");
        if (open == std::string_view::npos) return std::nullopt;
        const std::string_view used = line.substr(open + 2, line.size() - open - 3);
        auto entry = parse_tape_line(line.substr(0, open));
        if (!entry || entry->kind != TapeKind::result || !entry->used.empty() ||
            !is_tape_number(used))
            return std::nullopt;
        entry->used = std::string(used);
        return entry;
    }
    if (line == kSeparatorLine) return TapeEntry{TapeKind::separator, "", ""};
    if (line == kMemoryClear) return TapeEntry{TapeKind::memory, "", std::string(kMemoryClear)};
    if (line == kDivideByZeroText || line == kOverflowText)
        return TapeEntry{TapeKind::error, "", std::string(line)};
    const auto blank = line.find(' ');
    const std::string_view number = line.substr(0, blank);
    if (!is_tape_number(number)) return std::nullopt;
    if (blank == std::string_view::npos)
        return TapeEntry{TapeKind::operand, std::string(number), ""};
    const std::string_view mark = line.substr(blank + 1);
    for (const MarkRow& row : kMarks) {
        if (row.mark == mark) return TapeEntry{row.kind, std::string(number), std::string(mark)};
    }
    if (mark == kTaxAmountMark || mark == kTaxRateMark || is_tax_key_mark(mark))
        return TapeEntry{TapeKind::tax, std::string(number), std::string(mark)};
    return std::nullopt;
}

void Tape::add(TapeEntry entry) {
    if (clock_ && entry.when.empty()) entry.when = clock_();
    entries_.push_back(std::move(entry));
    ++added_;
    trim();
    ++revision_;
}

void Tape::add_separator() {
    if (entries_.empty() || entries_.back().kind == TapeKind::separator) return;
    add(TapeEntry{TapeKind::separator, "", ""});
}

void Tape::prepend(const std::vector<TapeEntry>& earlier) {
    if (earlier.empty()) return;
    // Each run's calculations stand apart from the earlier run's.
    const bool apart = earlier.back().kind != TapeKind::separator &&
                       (entries_.empty() || entries_.front().kind != TapeKind::separator);
    const std::size_t room = kTapeLimit > entries_.size() ? kTapeLimit - entries_.size() : 0;
    std::size_t take = std::min(earlier.size() + (apart ? 1 : 0), room);
    if (apart && take > 0) {
        entries_.push_front(TapeEntry{TapeKind::separator, "", ""});
        --take;
    }
    for (std::size_t i = 0; i < take; ++i) entries_.push_front(earlier[earlier.size() - 1 - i]);
    ++revision_;
}

void Tape::clear() {
    entries_.clear();
    ++revision_;
}

void Tape::restore(const std::deque<TapeEntry>& cleared) {
    entries_.insert(entries_.begin(), cleared.begin(), cleared.end());
    trim();
    ++revision_;
}

void Tape::trim() {
    while (entries_.size() > kTapeLimit) {
        entries_.pop_front();
        ++dropped_;
    }
}

namespace {

// "2026-12-13 14:05:09"
bool is_date_time(std::string_view text) {
    constexpr std::string_view kForm = "0000-00-00 00:00:00";
    if (text.size() != kForm.size()) return false;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == '0' ? !digit : text[i] != kForm[i]) return false;
    }
    return true;
}

// The version a header line names; 0 when the line is no header.
int header_version(std::string_view line) {
    if (!line.starts_with(kTapeFileHeaderStart)) return 0;
    const std::string_view digits = line.substr(kTapeFileHeaderStart.size());
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    int version = 0;
    for (const char d : digits) version = version * 10 + (d - '0');
    return version;
}

// An entry line of the file: an entry, after its date and time and a tab from version 2 on.
std::optional<TapeEntry> parse_file_line(std::string_view line) {
    std::string_view when;
    if (const auto tab = line.find('\t'); tab != std::string_view::npos) {
        when = line.substr(0, tab);
        if (!is_date_time(when)) return std::nullopt;
        line.remove_prefix(tab + 1);
    }
    if (line.size() > 2 * kLongestNumber + 16 || !valid_utf8(line)) return std::nullopt;
    auto entry = parse_tape_line(line);
    if (entry) entry->when = std::string(when);
    return entry;
}

}  // namespace

TapeFileContents read_tape_file(std::string_view bytes, bool cut_at_start) {
    TapeFileContents contents;
    std::deque<TapeEntry> kept;
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    bool first = true;
    bool partial = cut_at_start;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            first = false;
            contents.version = header_version(line);
            if (contents.version > 0) continue;
            contents.damaged = true;
        } else if (partial) {
            // The tail of a file too large to read: its first line was cut and means nothing.
            // The file's own first line before it is whole, header or not.
            partial = false;
            continue;
        }
        if (line.empty()) continue;
        ++contents.lines;
        auto entry = parse_file_line(line);
        if (!entry) {
            // A later program's lines may be more than this one understands.
            if (!contents.newer()) contents.damaged = true;
            continue;
        }
        kept.push_back(std::move(*entry));
        if (kept.size() > kTapeLimit) kept.pop_front();
    }
    contents.entries.assign(kept.begin(), kept.end());
    return contents;
}

std::string tape_file_line(const TapeEntry& entry) {
    std::string line;
    if (is_date_time(entry.when)) {
        line = entry.when;
        line += '\t';
    }
    line += tape_line(entry);
    line += '\n';
    return line;
}

std::string write_tape_file(const std::deque<TapeEntry>& entries) {
    std::string bytes(kTapeFileHeader);
    bytes += '\n';
    for (const TapeEntry& entry : entries) bytes += tape_file_line(entry);
    return bytes;
}

std::string tape_plain_text(const std::deque<TapeEntry>& entries) {
    std::size_t column = 1;
    for (const TapeEntry& entry : entries) {
        const std::string_view shown = entry.kind == TapeKind::error ? entry.mark : entry.number;
        column = std::max(column, text_columns(shown));
    }
    std::string text;
    for (const TapeEntry& entry : entries) {
        switch (entry.kind) {
            case TapeKind::separator:
                text += std::string(column + 3, '-');
                break;
            case TapeKind::error:
                text += pad_left(entry.mark, column);
                break;
            case TapeKind::result:
                text += std::string(column, '-');
                text += '\n';
                [[fallthrough]];
            default:
                text += pad_left(entry.number, column);
                if (!entry.mark.empty()) text += " " + entry.mark;
                if (!entry.used.empty()) text += " [" + entry.used + "]";
        }
        text += '\n';
    }
    return text;
}

namespace {

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string tape_csv(const std::deque<TapeEntry>& entries) {
    std::string csv(kByteOrderMark);
    csv += "日期时间,数值,标记,计算值\r\n";
    for (const TapeEntry& entry : entries) {
        // Where a run of the program began (undated, not an AC anyone pressed) is no row.
        if (entry.kind == TapeKind::separator && entry.when.empty()) continue;
        // A number stays as the calculator wrote it, exponent form included: a spreadsheet
        // reads either as a number, and nothing is lost to rounding or grouping.
        const std::string_view mark =
            entry.kind == TapeKind::separator ? kSeparatorLine : std::string_view(entry.mark);
        csv += csv_field(entry.when) + ',' + csv_field(entry.number) + ',' + csv_field(mark) + ',' +
               csv_field(entry.used);
        csv += "\r\n";
    }
    return csv;
}

std::vector<PaperLine> paper_tape_lines(const std::deque<TapeEntry>& entries) {
    using Kind = PaperLine::Kind;
    std::vector<PaperLine> lines;
    std::string day;
    int items = 0;
    std::string total;
    const auto close = [&] {
        if (!total.empty()) {
            lines.push_back({Kind::count, "项数 " + std::to_string(items), ""});
            lines.push_back({Kind::total, total, "合计"});
            const AmountCapitals capitals = amount_capitals(std::string_view(total));
            lines.push_back({Kind::capitals, std::string(capitals_or_refusal(capitals)), ""});
        }
        items = 0;
        total.clear();
    };
    for (const TapeEntry& entry : entries) {
        const std::string date = entry.when.substr(0, std::min<std::size_t>(entry.when.size(), 10));
        if (!date.empty() && date != day) {
            day = date;
            lines.push_back({Kind::day, day, ""});
        }
        switch (entry.kind) {
            case TapeKind::separator:
                close();
                if (!entry.when.empty()) lines.push_back({Kind::dashes, "", ""});
                break;
            case TapeKind::error:
                // The calculation ended on its message: the next number starts anew.
                lines.push_back({Kind::entry, entry.mark, ""});
                items = 0;
                total.clear();
                break;
            case TapeKind::result:
                lines.push_back(
                    {Kind::result, (entry.used.empty() ? "" : "≈") + entry.number, entry.mark});
                total = entry.number;
                break;
            default:
                lines.push_back({Kind::entry, entry.number, entry.mark});
                if (entry.kind == TapeKind::operand || entry.kind == TapeKind::percent ||
                    entry.kind == TapeKind::root)
                    ++items;
        }
    }
    close();
    return lines;
}

std::deque<TapeEntry> tape_day(const std::deque<TapeEntry>& entries, std::string_view day) {
    std::deque<TapeEntry> chosen;
    for (const TapeEntry& entry : entries) {
        if (entry.when.size() > day.size() && entry.when.starts_with(day) &&
            entry.when[day.size()] == ' ')
            chosen.push_back(entry);
    }
    return chosen;
}

}  // namespace abacor

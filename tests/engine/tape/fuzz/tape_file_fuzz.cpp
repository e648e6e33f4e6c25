// Feeds any bytes to the tape file reader, whole and as the tail of a large file, and checks
// what must hold of what it reads: the bound on entries, entries that write and read back as
// they were, and the same reading whatever shape the file takes (a byte-order mark, CRLF, a
// later version's header, a line appended, the tail of a large file).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tape.h"

namespace {

using namespace abacor;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
const std::string kHeaderLine = std::string(kTapeFileHeader) + "\n";
const std::string kNewerHeaderLine =
    std::string(kTapeFileHeaderStart) + std::to_string(kTapeFileVersion + 1) + "\n";
const TapeEntry kAppended{TapeKind::result, "5", "＝", "2026-12-13 14:05:09"};

std::string_view input;  // for the report of a broken check

[[noreturn]] void fail(const char* what) {
    // Octal escapes, so that the input pastes into a C++ string as it is.
    std::fprintf(stderr, "invariant broken: %s\ninput (%zu bytes): \"", what, input.size());
    for (const char c : input.substr(0, 4096)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\')
            std::fprintf(stderr, "\\%c", byte);
        else if (byte >= 0x20 && byte < 0x7F)
            std::fputc(byte, stderr);
        else
            std::fprintf(stderr, "\\%03o", byte);
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

bool same(const TapeFileContents& a, const TapeFileContents& b) {
    return a.entries == b.entries && a.damaged == b.damaged && a.version == b.version &&
           a.lines == b.lines;
}

std::string with_crlf(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// What holds of any reading.
void check_reading(const TapeFileContents& read, std::string_view bytes) {
    check(read.entries.size() <= kTapeLimit, "at most kTapeLimit entries");
    check(read.entries.size() <= read.lines, "no more entries than lines");
    check(read.lines <= static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1,
          "no more lines than the bytes hold");
    if (read.newer()) check(!read.damaged, "a later version's file is never damaged");
    const bool blank = bytes.empty() || bytes == kByteOrderMark;
    if (read.version == 0) check(read.damaged != blank, "a file without a header is damaged");
    if (!read.damaged && !read.newer())
        check(read.entries.size() == std::min(read.lines, kTapeLimit),
              "a sound file has an entry for every line");
    if (read.version > 0 && !read.newer() && read.lines <= kTapeLimit)
        check(read.damaged == (read.entries.size() < read.lines),
              "a file is damaged exactly when a line made no sense");
}

// An entry read is one of the forms a line takes, and its line reads back as the same entry.
void check_entry(const TapeEntry& entry) {
    const std::string line = tape_file_line(entry);
    check(line.find('\n') == line.size() - 1, "an entry's file line is one line");
    const TapeFileContents again = read_tape_file(kHeaderLine + line);
    check(!again.damaged && again.lines == 1 && again.entries.size() == 1 &&
              again.entries[0] == entry,
          "an entry's file line reads back as the entry");
    TapeEntry undated = entry;
    undated.when.clear();
    check(parse_tape_line(tape_line(entry)) == undated, "an entry's line parses back as the entry");
}

// The entries written as a file read back exactly, in every shape a sound file may take.
void check_written(const std::vector<TapeEntry>& entries) {
    const std::string file = write_tape_file(std::deque<TapeEntry>(entries.begin(), entries.end()));
    check(file.starts_with(kHeaderLine), "a written file starts with the header");
    const TapeFileContents expected{
        .entries = entries, .damaged = false, .version = kTapeFileVersion, .lines = entries.size()};
    check(same(read_tape_file(file), expected), "a written file reads back exactly");
    const std::string marked = std::string(kByteOrderMark) + file;
    check(same(read_tape_file(marked), expected), "a byte-order mark changes nothing");
    check(same(read_tape_file(with_crlf(file)), expected), "CRLF line ends change nothing");
    check(same(read_tape_file(with_crlf(marked)), expected), "a byte-order mark and CRLF");
    if (!entries.empty()) {
        check(same(read_tape_file(std::string_view(file).substr(0, file.size() - 1)), expected),
              "the last line break may be missing");
    }
}

// The tail of a large file comes as the file's first line followed by the tail, whose first
// line is cut: it reads as the whole file would without that line.
std::string without_second_line(std::string_view bytes) {
    const auto first = bytes.find('\n');
    if (first == std::string_view::npos) return std::string(bytes);
    std::string out(bytes.substr(0, first + 1));
    if (const auto second = bytes.find('\n', first + 1); second != std::string_view::npos)
        out += bytes.substr(second + 1);
    return out;
}

void check_shapes(std::string_view bytes, const TapeFileContents& whole) {
    const TapeFileContents tail = read_tape_file(bytes, true);
    check_reading(tail, bytes);
    check(same(tail, read_tape_file(without_second_line(bytes))),
          "the tail of a large file reads as the file without its cut line");

    std::string_view body = bytes;
    if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
    const bool headed = whole.version > 0;
    if (headed) {
        const auto end = body.find('\n');
        body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
    }
    const TapeFileContents current = read_tape_file(kHeaderLine + std::string(body));
    const TapeFileContents later = read_tape_file(kNewerHeaderLine + std::string(body));
    check(later.version == kTapeFileVersion + 1 && !later.damaged &&
              later.entries == current.entries && later.lines == current.lines,
          "a later version's file reads the lines this version knows and is not damaged");
    if (headed) {
        check(current.entries == whole.entries && current.lines == whole.lines,
              "the header's version changes no entry");
        if (!whole.newer()) check(current.damaged == whole.damaged, "the header's version");
    }

    if (!bytes.starts_with(kByteOrderMark)) {
        check(same(read_tape_file(std::string(kByteOrderMark) + std::string(bytes)), whole),
              "a byte-order mark changes nothing");
    }
    if (bytes.find('\r') == std::string_view::npos)
        check(same(read_tape_file(with_crlf(bytes)), whole), "CRLF line ends change nothing");

    // The store appends whole lines, starting a line of its own after a torn one.
    if (!body.empty() || headed) {
        std::string appended(bytes);
        if (!appended.ends_with('\n')) appended += '\n';
        appended += tape_file_line(kAppended);
        std::vector<TapeEntry> expected = whole.entries;
        expected.push_back(kAppended);
        if (expected.size() > kTapeLimit) expected.erase(expected.begin());
        const TapeFileContents after = read_tape_file(appended);
        check(after.entries == expected && after.lines == whole.lines + 1 &&
                  after.damaged == whole.damaged && after.version == whole.version,
              "an appended line adds its entry and nothing else");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    input = bytes;
    const TapeFileContents whole = read_tape_file(bytes);
    check_reading(whole, bytes);
    for (const TapeEntry& entry : whole.entries) check_entry(entry);
    check_written(whole.entries);
    check_shapes(bytes, whole);
    return 0;
}

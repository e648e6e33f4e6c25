// The tape file fuzzer's checks in every test run, without libFuzzer: on every tape file in the
// folders given (the seeds and the inputs that once broke a check), on a file past the bound on
// entries, and on random mutations of the tape files from a fixed seed. A broken check aborts
// with its input (tape_file_fuzz.cpp), which fails the test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::vector<std::string> read_files(int argc, char** argv) {
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        for (const auto& item : std::filesystem::directory_iterator(argv[i]))
            if (item.is_regular_file()) paths.push_back(item.path());
    }
    std::sort(paths.begin(), paths.end());  // the same mutations on every machine
    std::vector<std::string> files;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// More entry lines than the tape keeps, some dated, so the oldest fall off.
std::string past_the_bound() {
    std::string file = std::string(abacor::kTapeFileHeader) + "\n";
    for (std::size_t i = 0; i < abacor::kTapeLimit + 3; ++i) {
        if (i % 3 == 0) file += "2026-12-13 14:05:09\t";
        file += std::to_string(i) + (i % 2 == 0 ? " ＝\n" : " ＋\n");
    }
    return file;
}

// Pieces that make a byte or two of change land on the reader's edges.
constexpr std::string_view kPieces[] = {
    "\n",
    "\r\n",
    "\r",
    "\t",
    " ",
    "\xEF\xBB\xBF",
    "# Abacor 计算记录 ",
    "2026-12-13 14:05:09\t",
    "＝",
    "＋",
    "√",
    "%",
    "M+",
    "MC",
    "AC",
    "溢出",
    "E-05",
    "-",
    ".",
    "0",
    "9",
    "\x80",
    std::string_view("\0", 1),
};

void mutate(std::string& bytes, const std::vector<std::string>& files, std::mt19937& random) {
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int n = 0; n < changes; ++n) {
        const std::size_t at = random() % (bytes.size() + 1);
        const std::size_t length = 1 + random() % 24;
        switch (random() % 6) {
            case 0:
                if (at < bytes.size()) bytes[at] = static_cast<char>(random());
                break;
            case 1:
                bytes.insert(at, kPieces[random() % std::size(kPieces)]);
                break;
            case 2:
                bytes.erase(at, length);
                break;
            case 3:  // a line or part of one twice
                bytes.insert(at, bytes.substr(random() % (bytes.size() + 1), length));
                break;
            case 4: {
                const std::string& other = files[random() % files.size()];
                bytes.insert(at, other.substr(random() % (other.size() + 1), length * 4));
                break;
            }
            default:  // torn, as by a full disk
                bytes.resize(at);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> files = read_files(argc, argv);
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s FOLDER...  (folders of tape files)\n", argv[0]);
        return 2;
    }
    for (const std::string& file : files) run(file);
    run(past_the_bound());
    constexpr int kMutations = 5000;
    std::mt19937 random(20261213);
    for (int i = 0; i < kMutations; ++i) {
        std::string bytes = files[random() % files.size()];
        mutate(bytes, files, random);
        run(bytes);
    }
    std::printf(
        "%zu tape files, one past the bound on entries and %d mutations: every check held\n",
        files.size(), kMutations);
    return 0;
}

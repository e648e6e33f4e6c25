// The recordings stored with the program, their one list, and the table that finds them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/text_table.h"
#include "voice/prompt_table.h"
#include "voice/wave_layout.h"

namespace abacor {
namespace {

std::uint32_t le(const QByteArray& b, int at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::string tag(const QByteArray& b, int at) {
    return std::string(b.constData() + at, 4);
}

const std::filesystem::path kList = ABACOR_RECORDINGS_LIST;

std::vector<std::string> listed_names() {
    std::vector<std::string> names;
    for (const auto& row : abacor::testing::read_text_table(kList.string(), true))
        names.push_back(row.id);
    return names;
}

class EveryRecording : public ::testing::TestWithParam<PromptEntry> {};

TEST_P(EveryRecording, HasTheExactLayoutAndIsAShortAudibleWord) {
    const auto entry = GetParam();
    const QByteArray file = load_prompt(entry.name, entry.type);
    ASSERT_GE(file.size(), 58) << entry.name;

    EXPECT_EQ(tag(file, 0), "RIFF");
    EXPECT_EQ(le(file, 4, 4), static_cast<std::uint32_t>(file.size() - 8));
    EXPECT_EQ(tag(file, 8), "WAVE");
    EXPECT_EQ(tag(file, 12), "fmt ");
    EXPECT_EQ(le(file, 16, 4), 18u);
    EXPECT_EQ(le(file, 20, 2), 1u);      // PCM
    EXPECT_EQ(le(file, 22, 2), 1u);      // mono
    EXPECT_EQ(le(file, 24, 4), 11025u);  // samples per second
    EXPECT_EQ(le(file, 28, 4), 22050u);  // bytes per second
    EXPECT_EQ(le(file, 32, 2), 2u);      // block alignment
    EXPECT_EQ(le(file, 34, 2), 16u);     // bits per sample
    EXPECT_EQ(le(file, 36, 2), 0u);      // extra-size
    EXPECT_EQ(tag(file, 38), "fact");
    EXPECT_EQ(le(file, 42, 4), 4u);
    EXPECT_EQ(tag(file, 50), "data");
    const std::uint32_t data_bytes = le(file, 54, 4);
    EXPECT_EQ(data_bytes, static_cast<std::uint32_t>(file.size() - 58));
    EXPECT_EQ(le(file, 46, 4) * 2, data_bytes) << "fact sample count";

    const double seconds = data_bytes / 22050.0;
    EXPECT_GE(seconds, 0.2);
    EXPECT_LE(seconds, 1.2);

    // Loud enough to hear: the loudest 10 ms is well above a whisper.
    double loudest = 0;
    const auto* pcm = reinterpret_cast<const unsigned char*>(file.constData() + 58);
    for (std::uint32_t start = 0; start + 220 <= data_bytes; start += 220) {
        double sum = 0;
        for (std::uint32_t i = start; i < start + 220; i += 2) {
            const auto s = static_cast<std::int16_t>(pcm[i] | (pcm[i + 1] << 8));
            sum += static_cast<double>(s) * s;
        }
        loudest = std::max(loudest, std::sqrt(sum / 110));
    }
    EXPECT_GT(loudest, 3000.0) << entry.name;

    const auto layout = read_wave_layout(file);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->data_offset, 58);
    EXPECT_EQ(layout->data_size, static_cast<qsizetype>(data_bytes));
}

INSTANTIATE_TEST_SUITE_P(PromptTable, EveryRecording, ::testing::ValuesIn(prompt_entries()),
                         [](const ::testing::TestParamInfo<PromptEntry>& param_info) {
                             return std::string(param_info.param.name);
                         });

// prompt_names.h and the list name the same recordings, in the same order, and the resource
// built from the list holds each file as it is on disk.
TEST(PromptTable, HoldsEveryListedRecordingAsStored) {
    const auto listed = listed_names();
    ASSERT_FALSE(listed.empty()) << kList;
    std::vector<std::string> table;
    for (const PromptEntry& entry : prompt_entries()) table.emplace_back(entry.name);
    EXPECT_EQ(table, listed);

    for (const std::string& name : listed) {
        QFile on_disk(QString::fromStdString((kList.parent_path() / (name + ".wav")).string()));
        ASSERT_TRUE(on_disk.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(load_prompt(name, "wave"), on_disk.readAll()) << name;
    }
}

TEST(RecordingList, NamesEveryRecordingInItsFolder) {
    std::set<std::string> in_folder;
    for (const auto& file : std::filesystem::directory_iterator(kList.parent_path()))
        if (file.path().extension() == ".wav") in_folder.insert(file.path().stem().string());
    const auto listed = listed_names();
    EXPECT_EQ(in_folder, std::set<std::string>(listed.begin(), listed.end()));
}

// Spelled out on purpose: a recording dropped from the list must be dropped here too.
TEST(RecordingList, HoldsTheKeysRecordingsAndTheUnitsOfAReading) {
    const std::set<std::string> expected = {
        "wav_0",      "wav_1",     "wav_2",       "wav_3",      "wav_4",       "wav_5",
        "wav_6",      "wav_7",     "wav_8",       "wav_9",      "wav_00",      "wav_dian",
        "wav_fu",     "wav_jia",   "wav_jian",    "wav_chen",   "wav_chu",     "wav_dengyu",
        "wav_kf",     "wav_tuige", "wav_qingchu", "wav_quanbu", "wav_yuyin",   "wav_shi",
        "wav_bai",    "wav_qian",  "wav_wan",     "wav_yi",     "wav_hanshui", "wav_buhanshui",
        "wav_shuilv", "wav_shuie"};
    const auto listed = listed_names();
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
    EXPECT_EQ(listed.size(), expected.size()) << "a recording listed twice";
}

TEST(PromptTable, IgnoresLetterCaseOfNameAndType) {
    const QByteArray stored = load_prompt("WAV_JIA", "WAVE");
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(load_prompt("wav_jia", "wave"), stored);
    EXPECT_EQ(load_prompt("Wav_Jia", "WaVe"), stored);
    EXPECT_NE(load_prompt("wav_jian", "wave"), stored);
}

TEST(PromptTable, FindsNothingForUnknownNamesOrTypes) {
    for (const auto& [name, type] : {std::pair{"wav_10", "wave"},
                                     {"wav_ji", "wave"},
                                     {"wav_jia2", "wave"},
                                     {"", "wave"},
                                     {"wav_jia", "wav"},
                                     {"wav_jia", ""},
                                     {"wav_jia", "RIFF"}})
        EXPECT_TRUE(load_prompt(name, type).isEmpty()) << name << " / " << type;
}

TEST(WaveLayout, RefusesWhatCannotBePlayed) {
    QByteArray good = load_prompt("wav_1", "wave");
    EXPECT_FALSE(read_wave_layout(QByteArray()).has_value());
    EXPECT_FALSE(read_wave_layout(good.left(40)).has_value());  // cut inside the chunks
    QByteArray not_pcm = good;
    not_pcm[20] = 3;  // floating point
    EXPECT_FALSE(read_wave_layout(not_pcm).has_value());
    QByteArray not_riff = good;
    not_riff[0] = 'X';
    EXPECT_FALSE(read_wave_layout(not_riff).has_value());
    // A data chunk claiming more than the file holds is cut to what is there.
    const auto short_file = read_wave_layout(good.left(good.size() - 100));
    ASSERT_TRUE(short_file.has_value());
    EXPECT_EQ(short_file->data_size, good.size() - 100 - 58);
}

}  // namespace
}  // namespace abacor

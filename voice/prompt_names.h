// The names of the recordings stored with the program, for the C++ side: the key table, a result
// read aloud and the prompt table all name a recording from here, so none can ask for one that
// is not stored. They follow voice/prompts/recordings.txt, the list the build stores, in its
// order (voice_recordings_test holds them to it).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace abacor::prompt_names {

inline constexpr std::array<std::string_view, 10> kDigits = {
    "wav_0", "wav_1", "wav_2", "wav_3", "wav_4", "wav_5", "wav_6", "wav_7", "wav_8", "wav_9"};
inline constexpr std::string_view kDoubleZero = "wav_00";
inline constexpr std::string_view kPoint = "wav_dian";
inline constexpr std::string_view kMinus = "wav_fu";  // the sign key, and 负 in a reading
inline constexpr std::string_view kAdd = "wav_jia";
inline constexpr std::string_view kSubtract = "wav_jian";
inline constexpr std::string_view kMultiply = "wav_chen";
inline constexpr std::string_view kDivide = "wav_chu";
inline constexpr std::string_view kEquals = "wav_dengyu";
inline constexpr std::string_view kSquareRoot = "wav_kf";
inline constexpr std::string_view kBackspace = "wav_tuige";
inline constexpr std::string_view kClear = "wav_qingchu";
inline constexpr std::string_view kClearAll = "wav_quanbu";
inline constexpr std::string_view kVoice = "wav_yuyin";

// The tax keys' words: 含税, 不含税, 税率, and 税额 for the second press.
inline constexpr std::string_view kWithTax = "wav_hanshui";
inline constexpr std::string_view kWithoutTax = "wav_buhanshui";
inline constexpr std::string_view kTaxRate = "wav_shuilv";
inline constexpr std::string_view kTaxAmount = "wav_shuie";

// The units of a result read aloud: 十 百 千 万 亿.
inline constexpr std::string_view kTen = "wav_shi";
inline constexpr std::string_view kHundred = "wav_bai";
inline constexpr std::string_view kThousand = "wav_qian";
inline constexpr std::string_view kTenThousand = "wav_wan";
inline constexpr std::string_view kHundredMillion = "wav_yi";

// Every recording, each once.
inline constexpr std::array<std::string_view, 32> kAll = {
    kDigits[0], kDigits[1], kDigits[2],   kDigits[3],     kDigits[4],  kDigits[5], kDigits[6],
    kDigits[7], kDigits[8], kDigits[9],   kDoubleZero,    kPoint,      kMinus,     kAdd,
    kSubtract,  kMultiply,  kDivide,      kEquals,        kSquareRoot, kBackspace, kClear,
    kClearAll,  kVoice,     kWithTax,     kWithoutTax,    kTaxRate,    kTaxAmount, kTen,
    kHundred,   kThousand,  kTenThousand, kHundredMillion};

static_assert(
    [] {
        for (std::size_t i = 0; i < kAll.size(); ++i)
            for (std::size_t j = i + 1; j < kAll.size(); ++j)
                if (kAll[i] == kAll[j]) return false;
        return true;
    }(),
    "each recording is named once");

}  // namespace abacor::prompt_names

// A result read aloud (结果朗读): the prompts that say the shown number in Mandarin.
#pragma once

#include <string_view>
#include <vector>

namespace abacor {

// "13579.08" → wav_1 wav_wan wav_3 wav_qian wav_5 wav_bai wav_7 wav_shi wav_9 wav_dian wav_0
// wav_8: the whole part by 万 groups (十五, 一百一十五, 十万零一百), the fraction digit by digit
// after 点, 负 first for a negative. An exponent form is read as its plain value; a message or
// anything else that is not a number gives no prompts.
std::vector<std::string_view> result_reading(std::string_view shown);

}  // namespace abacor

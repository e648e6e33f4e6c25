#include "engine/key_table.h"

#include "engine/calculator.h"
#include "engine/key_codes.h"
#include "voice/prompt_names.h"

namespace abacor {

// The one place that names the handlers, so it is the engine's friend (calculator.h).
std::span<const KeySpec> key_table() noexcept {
    using C = Calculator;
    namespace P = prompt_names;
    // clang-format off
    static constexpr KeySpec kKeys[] = {
        // id                  token    handler                       typed   release     mask       cancel number prompt          name
        {"Cmd_Save",           "MS",    &C::Cmd_Save_Click,           u"",    kKeyS,      kCtrlMask, false, false, {},             "存入缓存"},
        {"Cmd_Add",            "M+",    &C::Cmd_Add_Click,            u"",    kKeyA,      kCtrlMask, false, false, {},             "累加到缓存"},
        {"Cmd_Read",           "MR",    &C::Cmd_Read_Click,           u"",    kKeyR,      kCtrlMask, false, false, {},             "读出缓存"},
        {"Cmd_CM",             "MC",    &C::Cmd_CM_Click,             u"",    kKeyC,      kCtrlMask, false, false, {},             "清空缓存"},
        {"Cmd_Sign",           "sign",  &C::Cmd_Sign_Click,           u"",    0,          kAnyMask,  false, false, P::kMinus,      "正负号"},
        {"Cmd_7",              "7",     &C::Cmd_7_Click,              u"7",   0,          kAnyMask,  false, true,  P::kDigits[7],  "七"},
        {"Cmd_8",              "8",     &C::Cmd_8_Click,              u"8",   0,          kAnyMask,  false, true,  P::kDigits[8],  "八"},
        {"Cmd_9",              "9",     &C::Cmd_9_Click,              u"9",   0,          kAnyMask,  false, true,  P::kDigits[9],  "九"},
        {"Cmd_Evolution",      "KF",    &C::Cmd_Evolution_Click,      u"",    kKeyK,      kAnyMask,  false, false, P::kSquareRoot, "开平方"},
        {"Cmd_GT",             "GT",    &C::Cmd_GT_Click,             u"",    kKeyG,      kAnyMask,  false, false, {},             "累计"},
        {"Cmd_Back",           "back",  &C::Cmd_Back_Click,           u"\b",  0,          kAnyMask,  false, false, P::kBackspace,  "退格"},
        {"Cmd_4",              "4",     &C::Cmd_4_Click,              u"4",   0,          kAnyMask,  false, true,  P::kDigits[4],  "四"},
        {"Cmd_5",              "5",     &C::Cmd_5_Click,              u"5",   0,          kAnyMask,  false, true,  P::kDigits[5],  "五"},
        {"Cmd_6",              "6",     &C::Cmd_6_Click,              u"6",   0,          kAnyMask,  false, true,  P::kDigits[6],  "六"},
        {"Cmd_Percent",        "%",     &C::Cmd_Percent_Click,        u"%",   kKeyB,      kAnyMask,  false, false, {},             "百分比"},
        {"Cmd_Multiplication", "*",     &C::Cmd_Multiplication_Click, u"*",   0,          kAnyMask,  false, false, P::kMultiply,   "乘"},
        {"Cmd_CleanAll",       "AC",    &C::Cmd_CleanAll_Click,       u"",    0,          kAnyMask,  true,  false, P::kClearAll,   "全部清除"},
        {"Cmd_1",              "1",     &C::Cmd_1_Click,              u"1",   0,          kAnyMask,  false, true,  P::kDigits[1],  "一"},
        {"Cmd_2",              "2",     &C::Cmd_2_Click,              u"2",   0,          kAnyMask,  false, true,  P::kDigits[2],  "二"},
        {"Cmd_3",              "3",     &C::Cmd_3_Click,              u"3",   0,          kAnyMask,  false, true,  P::kDigits[3],  "三"},
        {"Cmd_Subtration",     "-",     &C::Cmd_Subtration_Click,     u"-",   0,          kAnyMask,  false, false, P::kSubtract,   "减"},
        {"Cmd_Division",       "/",     &C::Cmd_Division_Click,       u"/",   0,          kAnyMask,  false, false, P::kDivide,     "除"},
        {"Cmd_Clean",          "C",     &C::Cmd_Clean_Click,          u"",    kKeyDelete, kAnyMask,  false, false, P::kClear,      "清除"},
        {"Cmd_0",              "0",     &C::Cmd_0_Click,              u"0",   0,          kAnyMask,  false, true,  P::kDigits[0],  "零"},
        {"Cmd_00",             "00",    &C::Cmd_00_Click,             u"",    0,          kAnyMask,  false, true,  P::kDoubleZero, "双零"},
        {"Cmd_Dot",            ".",     &C::Cmd_Dot_Click,            u".",   0,          kAnyMask,  false, true,  P::kPoint,      "小数点"},
        {"Cmd_Addition",       "+",     &C::Cmd_Addition_Click,       u"+",   0,          kAnyMask,  false, false, P::kAdd,        "加"},
        {"Cmd_Amount",         "=",     &C::Cmd_Amount_Click,         u"=\r", 0,          kAnyMask,  false, false, P::kEquals,     "等于"},
        {"Cmd_TaxRate",        "rate",  &C::Cmd_TaxRate_Click,        u"",    kKeyT,      kCtrlMask, false, false, P::kTaxRate,    "税率"},
        {"Cmd_TaxPlus",        "tax+",  &C::Cmd_TaxPlus_Click,        u"",    kKeyT,      0,         false, false, P::kWithTax,    "加税"},
        {"Cmd_TaxMinus",       "tax-",  &C::Cmd_TaxMinus_Click,       u"",    kKeyT,      kShiftMask, false, false, P::kWithoutTax, "去税（价税分离）"},
        {"Cmd_Sound",          "voice", &C::Cmd_Sound_Click,          u"",    kKeyF3,     kAnyMask,  false, false, P::kVoice,      "语音"},
        {"Cmd_Help",           "help",  &C::Cmd_Help_Click,           u"",    kKeyF1,     kAnyMask,  false, false, {},             "帮助"},
    };
    // clang-format on
    return kKeys;
}

const KeySpec* key_by_id(std::string_view id) noexcept {
    for (const KeySpec& key : key_table()) {
        if (key.id == id) return &key;
    }
    return nullptr;
}

const KeySpec* key_by_token(std::string_view token) noexcept {
    for (const KeySpec& key : key_table()) {
        if (key.token == token) return &key;
    }
    return nullptr;
}

std::span<const WindowKey> window_keys() noexcept {
    static constexpr WindowKey kWindowKeys[] = {
        {kKeyF4, kAltMask, WindowAction::exit},
        {kKeyF4, 0, WindowAction::tape},
        {kKeyF2, kAnyMask, WindowAction::swap},
    };
    return kWindowKeys;
}

std::string binding_name(std::string_view key_name, int mask) {
    std::string name;
    if (mask != kAnyMask) {
        if (mask & kCtrlMask) name += "Ctrl + ";
        if (mask & kAltMask) name += "Alt + ";
        if (mask & kShiftMask) name += "Shift + ";
    }
    name += key_name;
    return name;
}

std::string binding_name(int release_code, int release_mask) {
    std::string key;
    if (release_code >= kKeyA && release_code <= kKeyZ) {
        key = char('A' + (release_code - kKeyA));
    } else if (release_code >= kKeyF1 && release_code <= kKeyF12) {
        key = 'F' + std::to_string(release_code - kKeyF1 + 1);
    } else if (release_code == kKeyDelete) {
        key = "Delete";
    } else {
        return {};
    }
    return binding_name(key, release_mask);
}

std::string binding_name(const KeySpec& key) {
    if (key.release_code != 0) return binding_name(key.release_code, key.release_mask);
    if (key.cancel) return "Esc";
    return {};
}

}  // namespace abacor

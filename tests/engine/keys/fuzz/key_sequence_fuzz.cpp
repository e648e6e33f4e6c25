// Feeds random key sequences (keys, settings, clipboard texts, typed characters, key releases,
// reloads) to the engine and checks after every step what must always hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "engine/text/engine_texts.h"
#include "tools/keys/key_script.h"

namespace {

using abacor::CalcValue;
using abacor::DecimalStatus;

// Tokens a single byte selects; clip=, char= and up= take their details from the next bytes.
constexpr std::string_view kTokens[] = {
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "00",
    ".",
    "back",
    "sign",
    "C",
    "AC",
    "+",
    "-",
    "*",
    "/",
    "=",
    "%",
    "KF",
    "MS",
    "M+",
    "MR",
    "MC",
    "GT",
    "voice",
    "esc",
    "tick",
    "reload",
    "mode=none",
    "mode=cut",
    "mode=round",
    "places=0",
    "places=1",
    "places=2",
    "places=3",
    "places=4",
    "autocopy=on",
    "autocopy=off",
    "autoload=on",
    "autoload=off",
    "clip=123.45",
    "clip=0",
    "clip=.",
    "clip=5.",
    "clip=99999999999999999999",
    "clip=0.0000001",
    // Repeated so that digits and the busy keys come up often.
    "9",
    "9",
    "9",
    "0",
    "0",
    "=",
    "=",
    "*",
    "*",
    // The tax keys took the places of repeats, so that the inputs kept in replay_main.cpp still
    // press what they pressed.
    "rate",
    "tax+",
    "tax-",
    "%",
};
constexpr std::size_t kTokenCount = std::size(kTokens);
constexpr std::size_t kClip = kTokenCount;      // clip= with raw bytes
constexpr std::size_t kChar = kTokenCount + 1;  // Form_KeyPress with a 16-bit code
// kTokenCount + 2: Form_KeyUp with a code and a mask.
constexpr std::size_t kChoices = kTokenCount + 3;

const std::set<std::string, std::less<>>& prompt_names() {
    static const std::set<std::string, std::less<>> names = {
        "wav_0",         "wav_1",      "wav_2",       "wav_3",      "wav_4",     "wav_5",
        "wav_6",         "wav_7",      "wav_8",       "wav_9",      "wav_00",    "wav_dian",
        "wav_fu",        "wav_jia",    "wav_jian",    "wav_chen",   "wav_chu",   "wav_dengyu",
        "wav_kf",        "wav_tuige",  "wav_qingchu", "wav_quanbu", "wav_yuyin", "wav_hanshui",
        "wav_buhanshui", "wav_shuilv", "wav_shuie"};
    return names;
}

[[noreturn]] void fail(const char* what, const abacor::keys::Session& session) {
    std::cerr << "invariant broken: " << what << "\n" << abacor::keys::format_state(session);
    std::abort();
}

bool is_glyph(std::string_view text) {
    return text == abacor::kPlusGlyph || text == abacor::kMinusGlyph ||
           text == abacor::kTimesGlyph || text == abacor::kDivideGlyph;
}

bool is_tax_mark(std::string_view text) {
    return text == abacor::kWithTaxSign || text == abacor::kWithoutTaxSign ||
           text == abacor::kTaxSign;
}

// A message, perhaps shortened by backspace or signed by the sign key.
bool is_message_prefix(std::string_view show) {
    if (show.starts_with('-')) show.remove_prefix(1);
    return !show.empty() &&
           (abacor::kDivideByZeroText.starts_with(show) || abacor::kOverflowText.starts_with(show));
}

void check(const abacor::keys::Session& session, std::size_t prompts_checked) {
    const auto& c = session.calculator.fields();
    const auto& k = session.calculator.controls();
    if (k.T_Sign_visible != !k.T_Sign.empty())
        fail("T_Sign visible exactly when not empty", session);
    if (!k.T_Sign.empty() && !is_glyph(k.T_Sign) && !is_tax_mark(k.T_Sign) &&
        k.T_Sign != abacor::kRateSign)
        fail("T_Sign holds a glyph or a tax key's mark", session);
    if (is_tax_mark(k.T_Sign) && !c.ResultShown.is_true())
        fail("a tax mark stands over a result", session);
    if (!c.PendingOp.is_blank() && !is_glyph(c.PendingOp.text_form()))
        fail("PendingOp is empty or a glyph", session);
    // A total beyond the decimal's range shows 溢出 until AC.
    if (c.GrandTotal != abacor::kOverflowText && !CalcValue::text(c.GrandTotal).to_decimal().ok())
        fail("GrandTotal is a number or overflowed", session);
    if (k.Timer1_enabled != k.C_AutoLoad) fail("Timer1 follows C_AutoLoad", session);
    if (k.Combo_Dot_enabled != (k.Combo_Cut != abacor::kModeNone))
        fail("Combo_Dot enabled exactly outside 不作处理", session);
    if (k.T_SoundSign_visible && !session.calculator.voice().is_on())
        fail("indicator shown only with voice", session);
    if (c.ZeroCutFlag) fail("ZeroCutFlag clear between keys", session);
    if (c.RootPending.is_true()) fail("RootPending clear between keys", session);
    if (!c.Operand.is_blank()) fail("Operand empty between keys", session);
    if (c.ResultShown.is_true() && is_glyph(k.T_Sign))
        fail("a result stands without operator", session);
    if (!k.T_Memory.empty() && k.T_Memory != abacor::kOverflowText &&
        CalcValue::text(k.T_Memory).to_decimal().status == DecimalStatus::invalid)
        fail("the register holds a number or overflowed", session);
    if (!is_message_prefix(k.T_Show) &&
        k.T_Show.find_first_not_of("0123456789.-+E") != std::string::npos)
        fail("the display holds a number or a message", session);
    const auto& prompts = session.host.prompts;
    for (std::size_t i = prompts_checked; i < prompts.size(); ++i) {
        if (!prompt_names().count(prompts[i].name)) fail("prompt in the table", session);
        if (prompts[i].type != "wave") fail("prompt type wave", session);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    abacor::keys::Session session;
    check(session, 0);
    std::size_t at = 0;
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const std::size_t choice = next() % kChoices;
        const std::size_t prompts_before = session.host.prompts.size();
        if (choice < kTokenCount) {
            (*abacor::keys::parse_token(kTokens[choice]))(session);
        } else if (choice == kClip) {
            const std::size_t length = std::min<std::size_t>(next() % 40, size - at);
            session.host.clipboard.assign(reinterpret_cast<const char*>(data + at), length);
            at += length;
        } else if (choice == kChar) {
            // Mostly 8-bit codes, where the routed characters are; 0xFF escapes to 16 bits.
            int code = next();
            if (code == 0xFF) code = next() << 8 | next();
            session.calculator.Form_KeyPress(static_cast<char16_t>(code));
        } else {  // a key release
            const int code = next();
            session.calculator.Form_KeyUp(code, next() % 8);
        }
        check(session, prompts_before);
    }
    return 0;
}

#include "engine/text/result_text.h"

#include <algorithm>

#include "engine/text/engine_texts.h"

namespace abacor {

namespace {

constexpr std::size_t kShownCharacters = 15;

std::string without_trailing_point(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Keeps at most `places` digits after the point, without rounding or padding.
std::string cut_fraction(const std::string& text, int places) {
    const auto point = text.find('.');
    if (point == std::string::npos) return text;
    return text.substr(0, point) + text.substr(point, static_cast<std::size_t>(places) + 1);
}

}  // namespace

int places_from_text(std::string_view combo_dot_text) noexcept {
    if (combo_dot_text.size() == 1 && combo_dot_text[0] >= '0' && combo_dot_text[0] <= '4')
        return combo_dot_text[0] - '0';
    return 0;
}

int padded_places(std::string_view mode, std::string_view combo_dot_text, std::string_view sign,
                  bool typing) noexcept {
    if (typing || sign == kRateSign || (mode != kModeCut && mode != kModeRound)) return 0;
    return places_from_text(combo_dot_text);
}

std::string cut_to_fifteen(std::string_view text) {
    const auto e = text.find_first_of("Ee");
    const std::string_view exponent = e == std::string_view::npos ? "" : text.substr(e);
    std::string mantissa(text.substr(0, text.size() - exponent.size()));
    const auto point = mantissa.find('.');
    if (point != std::string::npos) {
        const std::size_t budget =
            exponent.size() < kShownCharacters ? kShownCharacters - exponent.size() : 0;
        mantissa.resize(std::min(mantissa.size(), std::max(budget, point)));
        mantissa = without_trailing_point(std::move(mantissa));
    }
    return mantissa + std::string(exponent);
}

std::string result_display_text(const CalcValue& value, std::string_view mode, int places) {
    const std::string shown = value.text_form();
    if (mode != kModeCut && mode != kModeRound)
        return without_trailing_point(cut_to_fifteen(shown));

    // Both modes work on the plain decimal text; a double beyond the decimal range is a whole
    // number already and is shown as it stands.
    const DecimalResult exact = value.to_decimal();
    if (!exact.ok()) return without_trailing_point(shown);

    if (mode == kModeRound)
        return exact.value.round(places, Rounding::half_away_from_zero).to_string();
    if (places == 0) return exact.value.round(0, Rounding::toward_zero).to_string();
    return without_trailing_point(cut_fraction(exact.value.to_string(), places));
}

}  // namespace abacor

#include "engine/text/digit_grouping.h"

#include <algorithm>
#include <cstddef>

namespace abacor {
namespace {

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string grouped_display_text(std::string_view text) {
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(sign, point - sign);
    const std::string_view tail = text.substr(point);  // the point and the fraction
    if (whole.empty() || !all_digits(whole) ||
        !all_digits(tail.substr(std::min<std::size_t>(1, tail.size()))))
        return std::string(text);

    std::string grouped(text.substr(0, sign));
    grouped.reserve(text.size() + whole.size() / 3);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    grouped += tail;
    return grouped;
}

std::string padded_display_text(std::string_view text, int places) {
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(sign, point - sign);
    const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
    if (places < 1 || whole.empty() || !all_digits(whole) || !all_digits(fraction) ||
        fraction.size() >= static_cast<std::size_t>(places))
        return std::string(text);
    std::string padded(text);
    if (point == text.size()) padded += '.';
    padded.append(static_cast<std::size_t>(places) - fraction.size(), '0');
    return padded;
}

}  // namespace abacor

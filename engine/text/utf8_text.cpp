#include "engine/text/utf8_text.h"

namespace abacor {

namespace {

bool is_continuation(unsigned char byte) noexcept {
    return (byte & 0xC0) == 0x80;
}

// Index just past the character that starts at `at`.
std::size_t character_end(std::string_view text, std::size_t at) noexcept {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t followers = 0;
    if (lead >= 0xF0 && lead <= 0xF7) {
        followers = 3;
    } else if (lead >= 0xE0) {
        followers = lead <= 0xEF ? 2 : 0;
    } else if (lead >= 0xC0) {
        followers = 1;
    }
    std::size_t end = at + 1;
    while (followers > 0 && end < text.size() &&
           is_continuation(static_cast<unsigned char>(text[end]))) {
        ++end;
        --followers;
    }
    return end;
}

// Start of the last character (text must not be empty), found from the end so that keys on a
// very long display stay cheap. Agrees with the forward reading of character_end.
std::size_t last_character_start(std::string_view text) noexcept {
    std::size_t lead = text.size() - 1;
    while (lead > 0 && text.size() - lead < 4 &&
           is_continuation(static_cast<unsigned char>(text[lead])))
        --lead;
    if (!is_continuation(static_cast<unsigned char>(text[lead])) &&
        character_end(text, lead) == text.size())
        return lead;
    return text.size() - 1;  // a stray continuation byte is a character of its own
}

}  // namespace

std::size_t character_count(std::string_view text) noexcept {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at = character_end(text, at)) ++count;
    return count;
}

std::string_view first_characters(std::string_view text, std::size_t count) noexcept {
    std::size_t at = 0;
    for (; count > 0 && at < text.size(); --count) at = character_end(text, at);
    return text.substr(0, at);
}

std::string_view first_character(std::string_view text) noexcept {
    return first_characters(text, 1);
}

std::string_view last_character(std::string_view text) noexcept {
    if (text.empty()) return text;
    return text.substr(last_character_start(text));
}

std::string_view without_last_character(std::string_view text) noexcept {
    if (text.empty()) return text;
    return text.substr(0, last_character_start(text));
}

std::string_view without_first_character(std::string_view text) noexcept {
    return text.substr(first_character(text).size());
}

std::string_view trim_blanks(std::string_view text) noexcept {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::optional<DecodedCharacter> decode_character(std::string_view text) noexcept {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte & 0x3Fu);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return DecodedCharacter{code, length};
}

}  // namespace abacor

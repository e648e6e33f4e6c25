// Character-wise (code point) operations on UTF-8 texts. Malformed bytes count as one character
// each, so any byte string can be cut without throwing or splitting a valid character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace abacor {

// Number of characters in `text`.
std::size_t character_count(std::string_view text) noexcept;
// The first `count` characters (the whole text when it is shorter).
std::string_view first_characters(std::string_view text, std::size_t count) noexcept;
// The first and the last character; empty for an empty text.
std::string_view first_character(std::string_view text) noexcept;
std::string_view last_character(std::string_view text) noexcept;
// `text` without its last character (empty stays empty).
std::string_view without_last_character(std::string_view text) noexcept;
// `text` without its first character (empty stays empty).
std::string_view without_first_character(std::string_view text) noexcept;

// A well-formed character at the start of `text` (no overlong form, no surrogate, at most
// U+10FFFF) and its length in bytes; nothing for anything else.
struct DecodedCharacter {
    char32_t code = 0;
    std::size_t length = 0;
};
std::optional<DecodedCharacter> decode_character(std::string_view text) noexcept;

// The text with leading and trailing blanks (U+0020 only) removed.
std::string_view trim_blanks(std::string_view text) noexcept;

}  // namespace abacor

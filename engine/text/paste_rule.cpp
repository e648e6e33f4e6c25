#include "engine/text/paste_rule.h"

#include <vector>

#include "engine/decimal/decimal.h"
#include "engine/text/utf8_text.h"

namespace abacor {
namespace {

// Code points of a valid UTF-8 text; nothing for malformed bytes or too long a text.
std::optional<std::u32string> decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        if (out.size() >= kPasteMaxCharacters) return std::nullopt;
        const auto character = decode_character(text.substr(i));
        if (!character) return std::nullopt;
        out += character->code;
        i += character->length;
    }
    return out;
}

int digit_value(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'０' && c <= U'９') return static_cast<int>(c - U'０');
    return -1;
}

bool is_point(char32_t c) {
    return c == U'.' || c == U'．';
}

bool is_blank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u00A0' ||
           c == U'\u2009' || c == U'\u202F' || c == U'\u3000';
}

bool is_group_separator(char32_t c) {
    return c == U',' || c == U'，' || c == U'\'' || c == U'\u2019' || c == U' ' || c == U'\u00A0' ||
           c == U'\u2009' || c == U'\u202F';
}

// +1 for a plus, -1 for a minus, 0 for anything else.
int sign_of(char32_t c) {
    if (c == U'+' || c == U'＋') return 1;
    if (c == U'-' || c == U'\u2212' || c == U'－') return -1;
    return 0;
}

bool is_currency_sign(char32_t c) {
    return c == U'¥' || c == U'￥' || c == U'$' || c == U'€' || c == U'£' || c == U'元';
}

bool is_ascii_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool is_currency_word(const std::u32string& word) {
    std::string upper;
    for (const char32_t c : word) upper += static_cast<char>(c >= U'a' ? c - 32 : c);
    return upper == "RMB" || upper == "CNY" || upper == "USD" || upper == "EUR";
}

enum class Token { minus, plus, currency, open, close, percent, number };

struct Number {
    std::string integer;   // ASCII digits
    std::string fraction;  // ASCII digits
    long exponent = 0;
};

// Reads the number starting at `at` (a digit, or a point before a digit); moves `at` past it.
std::optional<Number> read_number(const std::u32string& text, std::size_t& at) {
    Number n;
    std::vector<std::size_t> groups{0};
    char32_t separator = 0;
    const auto digit_at = [&](std::size_t i) {
        return i < text.size() && digit_value(text[i]) >= 0;
    };
    std::size_t i = at;
    for (; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (const int d = digit_value(c); d >= 0) {
            n.integer += static_cast<char>('0' + d);
            ++groups.back();
        } else if (is_group_separator(c) && groups.back() > 0 && digit_at(i + 1)) {
            if (separator != 0 && separator != c) return std::nullopt;  // "1,234 567"
            separator = c;
            groups.push_back(0);
        } else {
            break;
        }
    }
    if (groups.size() > 1) {
        if (groups.front() > 3) return std::nullopt;
        for (std::size_t g = 1; g < groups.size(); ++g) {
            if (groups[g] != 3) return std::nullopt;
        }
    }
    if (i < text.size() && is_point(text[i])) {
        for (++i; digit_at(i); ++i) n.fraction += static_cast<char>('0' + digit_value(text[i]));
    }
    if (n.integer.empty() && n.fraction.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == U'e' || text[i] == U'E')) {
        std::size_t j = i + 1;
        int sign = 1;
        if (j < text.size() && sign_of(text[j]) != 0) sign = sign_of(text[j++]);
        if (digit_at(j)) {
            long value = 0;
            for (; digit_at(j); ++j) {
                value = value * 10 + digit_value(text[j]);
                if (value > 10000) return std::nullopt;  // far outside the decimal's range
            }
            n.exponent = sign * value;
            i = j;
        }
    }
    at = i;
    return n;
}

// The exact plain text of the number, or nothing when the decimal cannot hold it exactly.
std::optional<std::string> exact_text(const Number& n, bool negative) {
    std::string digits = n.integer + n.fraction;
    long exponent = n.exponent - static_cast<long>(n.fraction.size());
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return std::string("0");
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    static constexpr std::string_view kLargest = "79228162514264337593543950335";
    std::string plain;
    if (exponent >= 0) {
        if (digits.size() + static_cast<std::size_t>(exponent) > kLargest.size())
            return std::nullopt;
        plain = digits + std::string(static_cast<std::size_t>(exponent), '0');
        if (plain.size() == kLargest.size() && plain > kLargest) return std::nullopt;
    } else {
        const auto scale = static_cast<std::size_t>(-exponent);
        if (scale > static_cast<std::size_t>(Decimal::kMaxScale)) return std::nullopt;
        if (digits.size() > kLargest.size()) return std::nullopt;
        if (digits.size() == kLargest.size() && digits > kLargest) return std::nullopt;
        if (digits.size() > scale) {
            plain = digits.substr(0, digits.size() - scale) + "." +
                    digits.substr(digits.size() - scale);
        } else {
            plain = "0." + std::string(scale - digits.size(), '0') + digits;
        }
    }
    // A character, not "-": GCC 12 at -O3 warns falsely of an overlap (-Wrestrict).
    if (negative) plain.insert(plain.begin(), '-');
    const DecimalResult value = Decimal::parse(plain);
    // Whatever the decimal would round is refused rather than changed.
    if (!value.ok() || value.value.to_string() != plain) return std::nullopt;
    return plain;
}

}  // namespace

std::optional<std::string> pasted_number(std::string_view utf8_text) {
    const auto decoded = decode(utf8_text);
    if (!decoded) return std::nullopt;
    const std::u32string& text = *decoded;

    std::vector<Token> tokens;
    std::optional<Number> number;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = text[i];
        const bool starts_number = digit_value(c) >= 0 || (is_point(c) && i + 1 < text.size() &&
                                                           digit_value(text[i + 1]) >= 0);
        if (starts_number) {
            if (number) return std::nullopt;  // a second number
            number = read_number(text, i);
            if (!number) return std::nullopt;
            tokens.push_back(Token::number);
            continue;
        }
        if (is_blank(c)) {
            ++i;
        } else if (const int sign = sign_of(c); sign != 0) {
            tokens.push_back(sign < 0 ? Token::minus : Token::plus);
            ++i;
        } else if (is_currency_sign(c)) {
            tokens.push_back(Token::currency);
            ++i;
        } else if (is_ascii_letter(c)) {
            std::u32string word;
            for (; i < text.size() && is_ascii_letter(text[i]); ++i) word += text[i];
            if (!is_currency_word(word)) return std::nullopt;
            tokens.push_back(Token::currency);
        } else if (c == U'(' || c == U'（') {
            tokens.push_back(Token::open);
            ++i;
        } else if (c == U')' || c == U'）') {
            tokens.push_back(Token::close);
            ++i;
        } else if (c == U'%' || c == U'％') {
            tokens.push_back(Token::percent);
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (!number) return std::nullopt;

    // Before the number: a sign, a currency and an opening parenthesis, each at most once;
    // after it: a percent, a currency and the closing parenthesis, each at most once.
    int signs = 0, currencies = 0, opens = 0, closes = 0, percents = 0;
    bool negative = false;
    bool after = false;
    for (const Token token : tokens) {
        switch (token) {
            case Token::number:
                after = true;
                break;
            case Token::minus:
            case Token::plus:
                if (after || ++signs > 1) return std::nullopt;
                negative = token == Token::minus;
                break;
            case Token::currency:
                if (++currencies > 1) return std::nullopt;
                break;
            case Token::open:
                if (after || ++opens > 1) return std::nullopt;
                break;
            case Token::close:
                if (!after || ++closes > 1) return std::nullopt;
                break;
            case Token::percent:
                if (!after || ++percents > 1) return std::nullopt;
                break;
        }
    }
    if (opens != closes) return std::nullopt;
    if (opens == 1) {
        if (signs > 0) return std::nullopt;  // "(-5)" says nothing clear
        negative = true;
    }
    return exact_text(*number, negative);
}

}  // namespace abacor

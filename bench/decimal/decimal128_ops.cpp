// Parse and text form for decimal128, which the library itself does not offer.
#include "bench/decimal/decimal128_ops.h"

#if ABACOR_BENCH_DECIMAL128
#include <cstdint>
#include <cstring>

namespace abacor::bench {

namespace {

__extension__ typedef unsigned __int128 u128;

// 10^-n for n in 0..34, each exact.
struct NegativePowers {
    D128 value[35];
    NegativePowers() {
        D128 p(1);
        for (int i = 0; i < 35; ++i) {
            value[i] = p;
            p /= D128(10);
        }
    }
};

const NegativePowers& negative_powers() {
    static const NegativePowers table;
    return table;
}

}  // namespace

D128 d128_parse(std::string_view text) {
    std::uint64_t coefficient = 0;
    int places = -1;
    bool negative = false;
    for (char c : text) {
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            places = 0;
        } else {
            coefficient = coefficient * 10 + static_cast<std::uint64_t>(c - '0');
            if (places >= 0) ++places;
        }
    }
    D128 value = D128(static_cast<unsigned long long>(coefficient)) *
                 negative_powers().value[places < 0 ? 0 : places];
    return negative ? -value : value;
}

std::string d128_text(D128 value) {
    // BID128: sign bit, 14-bit exponent biased by 6176, 113-bit coefficient (finite values).
    std::uint64_t word[2];
    static_assert(sizeof word == sizeof value);
    std::memcpy(word, &value, sizeof word);
    const bool negative = (word[1] >> 63) != 0;
    int exponent = static_cast<int>((word[1] >> 49) & 0x3FFF) - 6176;
    u128 coefficient = (static_cast<u128>(word[1] & 0x1FFFFFFFFFFFFULL) << 64) | word[0];

    char digits[40];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + static_cast<int>(coefficient % 10));
        coefficient /= 10;
    } while (coefficient != 0);
    int first = 0;  // digits are least significant first; drop trailing fraction zeros
    while (exponent < 0 && first < n - 1 && digits[first] == '0') {
        ++first;
        ++exponent;
    }
    std::string out;
    if (negative && !(n - first == 1 && digits[first] == '0')) out += '-';
    const int whole = n - first + exponent;
    if (whole <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-whole), '0');
        for (int i = n - 1; i >= first; --i) out += digits[i];
    } else {
        for (int i = n - 1; i >= first; --i) {
            if (n - 1 - i == whole) out += '.';
            out += digits[i];
        }
        for (int i = 0; i < exponent; ++i) out += '0';
    }
    return out;
}

}  // namespace abacor::bench
#endif

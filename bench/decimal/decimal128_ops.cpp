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
    u128 coefficient = 0;  // 28-place quotients need more than 64 bits
    int places = -1;
    bool negative = false;
    for (char c : text) {
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            places = 0;
        } else {
            coefficient = coefficient * 10 + static_cast<u128>(c - '0');
            if (places >= 0) ++places;
        }
    }
    // Up to 38 digits as two exact halves of at most 19 digits each.
    constexpr std::uint64_t kHalf = 10'000'000'000'000'000'000ULL;
    D128 whole;
    if (coefficient < kHalf) {
        whole = D128(static_cast<unsigned long long>(coefficient));
    } else {
        whole = D128(static_cast<unsigned long long>(coefficient / kHalf)) * D128(kHalf) +
                D128(static_cast<unsigned long long>(coefficient % kHalf));
    }
    D128 value = whole * negative_powers().value[places < 0 ? 0 : places];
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

    // Digits least significant first, on 64-bit halves: one 128-bit division, not one a digit.
    constexpr std::uint64_t kHalf = 10'000'000'000'000'000'000ULL;
    char digits[40];
    int n = 0;
    std::uint64_t high = 0, low = static_cast<std::uint64_t>(coefficient);
    if (coefficient >= kHalf) {
        high = static_cast<std::uint64_t>(coefficient / kHalf);
        low = static_cast<std::uint64_t>(coefficient % kHalf);
    }
    do {
        digits[n++] = static_cast<char>('0' + low % 10);
        low /= 10;
    } while (low != 0 || (high != 0 && n < 19));
    for (; high != 0; high /= 10) digits[n++] = static_cast<char>('0' + high % 10);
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

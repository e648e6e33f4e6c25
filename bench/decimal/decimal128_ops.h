// GCC's decimal128 (BID encoding, libgcc) behind plain functions, for the comparison.
#pragma once

#if ABACOR_BENCH_DECIMAL128
#include <decimal/decimal>
#include <string>
#include <string_view>

namespace abacor::bench {

using D128 = std::decimal::decimal128;

// "[-]digits[.digits]" with at most 34 digits: the integer coefficient scaled by 10^-places.
D128 d128_parse(std::string_view text);
// Plain notation without trailing fraction zeros, read off the BID128 bits.
std::string d128_text(D128 value);

}  // namespace abacor::bench
#endif

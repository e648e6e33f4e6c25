// How the decimal tests write a result: its text form, or the status word of the vector file.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/decimal/decimal.h"

namespace abacor::test {

inline std::string shown(const DecimalResult& r) {
    switch (r.status) {
        case DecimalStatus::ok:
            return r.value.to_string();
        case DecimalStatus::overflow:
            return "overflow";
        case DecimalStatus::divide_by_zero:
            return "divide_by_zero";
        case DecimalStatus::invalid:
            return "invalid";
    }
    return "?";
}

// A number the test writes itself; a typo in it fails the test rather than passing as zero.
inline Decimal dec(const std::string& text) {
    const DecimalResult r = Decimal::parse(text);
    EXPECT_TRUE(r.ok()) << "operand " << text;
    return r.value;
}

}  // namespace abacor::test

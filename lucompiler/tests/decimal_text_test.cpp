/*
 * Compares WriteDecimal with std::to_string where the number of digits changes, and with literals
 * at the limits of int and uint32_t.
 */
#include "output/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace lubrik {
namespace {

// The text ends where the return value of WriteDecimal says, so no terminating zero is needed.
template <typename Number> std::string Written(Number value)
{
    char digits[kMaxDecimalSize];
    return std::string(digits, WriteDecimal(digits, value));
}

// Every digit count, at its edges, either sign; the widest numbers of both kinds.
TEST(LuDecimalText, WritesEveryDigitCountAtItsEdges)
{
    // The loop runs in 64 bits because its last step makes 10000000000, which does not fit in 32.
    for (int64_t power = 1; power <= 1000000000; power *= 10)
        for (const int64_t value : {power - 1, power, power + 1}) {
            EXPECT_EQ(Written(static_cast<int>(value)), std::to_string(value));
            EXPECT_EQ(Written(static_cast<int>(-value)), std::to_string(-value));
            EXPECT_EQ(Written(static_cast<uint32_t>(value)), std::to_string(value));
        }
    EXPECT_EQ(Written(0), "0");
    EXPECT_EQ(Written(INT_MAX), "2147483647");
    EXPECT_EQ(Written(INT_MIN), "-2147483648");
    EXPECT_EQ(Written(UINT32_MAX), "4294967295");
    EXPECT_EQ(Written(static_cast<uint32_t>(3999999999u)), "3999999999");
}

} // namespace
} // namespace lubrik

// Decimal numbers written straight into an output's buffer: the .DBG holds
// a few hundred thousand of them, mostly of two and of five or six digits.
// Two digits are taken at a time from a table, and a number is split into
// halves of at most four digits, so that each digit pair costs one small
// division by a constant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lubrik {

// The most a number takes: ten digits and a sign.
inline constexpr size_t kMaxDecimalSize = 11;

namespace decimal_text {

inline constexpr char kPairs[] = "00010203040506070809"
                                 "10111213141516171819"
                                 "20212223242526272829"
                                 "30313233343536373839"
                                 "40414243444546474849"
                                 "50515253545556575859"
                                 "60616263646566676869"
                                 "70717273747576777879"
                                 "80818283848586878889"
                                 "90919293949596979899";

// Two digits of `value` (below 100), a leading zero kept.
inline char* Pair(char* out, uint32_t value)
{
    std::memcpy(out, kPairs + 2 * value, 2);
    return out + 2;
}

// Four digits of `value` (below 10000), leading zeros kept.
inline char* Four(char* out, uint32_t value) { return Pair(Pair(out, value / 100), value % 100); }

// `value` (below 10000) without leading zeros.
inline char* UpToFour(char* out, uint32_t value)
{
    if (value < 100) {
        if (value < 10) {
            *out = static_cast<char>('0' + value);
            return out + 1;
        }
        return Pair(out, value);
    }
    const uint32_t high = value / 100;
    if (high < 10)
        *out++ = static_cast<char>('0' + high);
    else
        out = Pair(out, high);
    return Pair(out, value % 100);
}

// From 100 on: past the few instructions of the short numbers, which are
// written where they are asked for.
[[gnu::noinline]] inline char* WriteFrom100(char* out, uint32_t value)
{
    if (value < 10000)
        return UpToFour(out, value);
    if (value < 100000000)
        return Four(UpToFour(out, value / 10000), value % 10000);
    const uint32_t low = value % 100000000;
    return Four(Four(UpToFour(out, value / 100000000), low / 10000), low % 10000);
}

} // namespace decimal_text

// Writes `value` at `out` and returns the end of its digits.
[[gnu::always_inline]] inline char* WriteDecimal(char* out, uint32_t value)
{
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    if (value < 100)
        return decimal_text::Pair(out, value);
    return decimal_text::WriteFrom100(out, value);
}

[[gnu::always_inline]] inline char* WriteDecimal(char* out, int value)
{
    if (value >= 0)
        return WriteDecimal(out, static_cast<uint32_t>(value));
    *out = '-';
    return decimal_text::WriteFrom100(out + 1, 0u - static_cast<uint32_t>(value));
}

} // namespace lubrik

// The words of a .PIN file: keys, source levels, conditions and pins, each
// classified into a code and an attribute word (mode and kind).
#pragma once

#include <cstdint>
#include <string_view>

namespace debugger {

// Attribute word: the mode in the low 4 bits, a kind flag above.
inline constexpr std::uint32_t kPinModePlain = 4;
inline constexpr std::uint32_t kPinModeInverted = 5; // "-" or "/" prefix
inline constexpr std::uint32_t kPinModeToggle = 6;   // "^" prefix
inline constexpr std::uint32_t kPinModeMask = 0xF;
inline constexpr std::uint32_t kPinKindPin = 0x10000;
inline constexpr std::uint32_t kPinKindKey = 0x20000;
inline constexpr std::uint32_t kPinKindSource = 0x40000;

// Codes of the source levels and conditions; pins are 384 + 8 x port + bit.
inline constexpr std::uint32_t kPinCodeVdd = 240;
inline constexpr std::uint32_t kPinCodeVss = 241;
inline constexpr std::uint32_t kPinCodePullHigh = 242;
inline constexpr std::uint32_t kPinCodePullLow = 243;
inline constexpr std::uint32_t kPinCodeEnd = 244;
inline constexpr std::uint32_t kPinCodeTrue = 245;
inline constexpr std::uint32_t kPinCodeFirstPin = 384;
inline constexpr std::uint32_t kPinCodeCount = 512;

// Key codes: Shift adds 48 to a digit or letter, Ctrl adds 96.
inline constexpr std::uint32_t kShiftKeyOffset = 48;
inline constexpr std::uint32_t kControlKeyOffset = 96;

struct PinWord {
    std::uint32_t code = 0; // 0: not a valid word
    std::uint32_t attribute = 0;
};

// Classifies one word, folded to upper case in ASCII first.
PinWord ClassifyPinWord(std::string_view word);

inline bool IsPinCode(std::uint32_t code) { return code >= kPinCodeFirstPin && code < kPinCodeCount; }

} // namespace debugger

/*
 * Turns one word into a code and an attribute in two stages: the outer function folds case and
 * strips one mode prefix, then the helper tries the fixed names, a single digit or letter, a
 * modified key and an octal pin, in that order. An empty result, code 0, passes through as the
 * mark of an invalid word.
 */
#include "pin_stimulus/pin_words.h"

#include <array>
#include <string>

namespace debugger {
namespace {

struct NamedCode {
    std::string_view name;
    std::uint32_t code;
    // 0 for END and TRUE, which are neither key, source level nor pin.
    std::uint32_t kind;
};

constexpr std::array kNamedWords{
    NamedCode{"SPACE", 32, kPinKindKey},    NamedCode{"PAGEUP", 33, kPinKindKey},
    NamedCode{"PGUP", 33, kPinKindKey},     NamedCode{"PAGEDOWN", 34, kPinKindKey},
    NamedCode{"PGDN", 34, kPinKindKey},     NamedCode{"HOME", 36, kPinKindKey},
    NamedCode{"LEFT", 37, kPinKindKey},     NamedCode{"UP", 38, kPinKindKey},
    NamedCode{"RIGHT", 39, kPinKindKey},    NamedCode{"DOWN", 40, kPinKindKey},
    NamedCode{"INSERT", 45, kPinKindKey},   NamedCode{"INS", 45, kPinKindKey},
    NamedCode{"DELETE", 46, kPinKindKey},   NamedCode{"DEL", 46, kPinKindKey},
    NamedCode{"VDD", kPinCodeVdd, kPinKindSource}, NamedCode{"VCC", kPinCodeVdd, kPinKindSource},
    NamedCode{"VSS", kPinCodeVss, kPinKindSource}, NamedCode{"PH", kPinCodePullHigh, kPinKindSource},
    NamedCode{"PL", kPinCodePullLow, kPinKindSource}, NamedCode{"END", kPinCodeEnd, 0},
    NamedCode{"TRUE", kPinCodeTrue, 0},
};

struct ModifierPrefix {
    std::string_view prefix;
    std::uint32_t offset;
};

constexpr std::array kModifierPrefixes{
    ModifierPrefix{"SHIFT+", kShiftKeyOffset},  ModifierPrefix{"SHF+", kShiftKeyOffset},
    ModifierPrefix{"CONTROL+", kControlKeyOffset}, ModifierPrefix{"CTRL+", kControlKeyOffset},
    ModifierPrefix{"CTL+", kControlKeyOffset},
};

bool IsDigitOrLetter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The code of a word without its prefix, with its kind flag.
PinWord ClassifyBare(std::string_view word)
{
    for (const NamedCode& named : kNamedWords) {
        if (word == named.name)
            return {named.code, named.kind};
    }
    if (word.size() == 1 && IsDigitOrLetter(word[0]))
        return {static_cast<std::uint32_t>(word[0]), kPinKindKey};
    for (const ModifierPrefix& modifier : kModifierPrefixes) {
        // The length test demands exactly one character after the prefix, so SHIFT+ and SHIFT+AB
        // fail. SHIFT+A gives 65 + 48 = 113 and CTRL+A gives 65 + 96 = 161, clear of the plain
        // keys and of the source codes from 240.
        if (word.size() == modifier.prefix.size() + 1 && word.starts_with(modifier.prefix)
            && IsDigitOrLetter(word.back()))
            return {static_cast<std::uint32_t>(word.back()) + modifier.offset, kPinKindKey};
    }
    const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    if (word.size() == 3 && word[0] == 'P' && isOctal(word[1]) && isOctal(word[2])) {
        // P17 gives 8 + 7 = 15, so code 399.
        const auto pin = static_cast<std::uint32_t>(8 * (word[1] - '0') + (word[2] - '0'));
        return {kPinCodeFirstPin + pin, kPinKindPin};
    }
    return {};
}

} // namespace

PinWord ClassifyPinWord(std::string_view word)
{
    std::string upper(word);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    std::uint32_t mode = kPinModePlain;
    std::string_view bare = upper;
    // One prefix is taken off; a second one stays in the word and makes it invalid.
    if (!bare.empty() && (bare[0] == '-' || bare[0] == '/' || bare[0] == '^')) {
        mode = bare[0] == '^' ? kPinModeToggle : kPinModeInverted;
        bare.remove_prefix(1);
    }
    PinWord classified = ClassifyBare(bare);
    // Tested before the mode is merged in, so an invalid word keeps attribute 0 even with a
    // prefix.
    if (classified.code == 0)
        return {};
    classified.attribute |= mode;
    return classified;
}

} // namespace debugger

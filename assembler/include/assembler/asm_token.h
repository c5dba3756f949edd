// The assembler's token and value record: the current token that the
// scanner fills, and the value record of the evaluator and operand fields.
#pragma once

#include <cstdint>

namespace assembler {

inline constexpr uint32_t kEndOfInput = 0xFFFFFFFF;

enum TokenClass : uint8_t {
    kTokenEndOfLine = 2, // value 10 at a line end, 0xFFFFFFFF at the end of input
    kTokenNone = 15,
};

struct AsmToken {
    uint16_t scope = 0;
    uint8_t flags = 0;
    uint8_t tokenClass = kTokenNone;
    uint32_t value = 0;
    uint32_t aux = 0;

    void SetEndOfLine(int character)
    {
        tokenClass = kTokenEndOfLine;
        value = static_cast<uint32_t>(character);
    }
    // Class 2 also carries punctuation; only these two values end a line.
    bool IsEndOfLine() const { return tokenClass == kTokenEndOfLine && (value == 10 || value == kEndOfInput); }
};
static_assert(sizeof(AsmToken) == 12);

// True for the punctuation character `c` (class 2 carries it).
inline bool IsPunctuation(const AsmToken& token, char c)
{
    return token.tokenClass == kTokenEndOfLine && token.value == static_cast<uint8_t>(c);
}

// True for the value word that marks "no value" (above 0xFFFFFFFE).
inline bool IsNoValue(uint32_t value) { return value > 0xFFFFFFFE; }

} // namespace assembler

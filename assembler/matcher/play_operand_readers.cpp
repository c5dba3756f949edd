/*
 * Reads a play instruction's operand as a resource of the program and books a reference to it, so
 * that the field can be filled in later. The two public play readers differ only in the file name
 * test they hand to a shared reader, which looks at the audio mode first. The token already
 * scanned then picks the lookup, by number or by name. Errors leave through ThrowAsmError, so the
 * code behind each check relies on it having passed.
 */
#include "play_operand_readers.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/play_operands.h"
#include "assembler/symbol_definitions.h"
#include "assembler/token_scanner.h"

#include <string>

namespace assembler {
namespace {

constexpr std::int32_t kShortPlayMode = 18;
constexpr std::int32_t kLongPlayMode = 21;
constexpr std::uint32_t kShortPlayKind = 48;
constexpr std::uint32_t kLongPlayKind = 49;
constexpr std::uint16_t kLongPlayWord = 0x0048;

bool IsCharToken(const AsmToken& token, char c)
{
    // An operator token carries its character from bit 16 up, a punctuation token as its whole
    // value: '#' (0x23) matches an operator value of 0x0023xxxx. The unsigned cast keeps
    // characters above 0x7F from turning negative in the comparison.
    const auto character = static_cast<unsigned char>(c);
    return (token.tokenClass == kTokenOperator && (token.value >> 16) == character)
           || (token.tokenClass == kTokenPunctuation && token.value == character);
}

bool EndsOperandText(int c) { return c == ' ' || c == '\t' || c == ';' || c == kEndOfLineChar || c < 0; }

// "#n": a decimal number that ends the line.
std::size_t ResourceByNumber(AsmState& state)
{
    if (!ReadWord(state, kWordFileName))
        ThrowAsmError(state, Bad_Resource);
    // Copied because the scanner goes on to the next token before the digits are used.
    const std::string digits = state.syntax.scanner.word;
    NextToken(state);
    if (!state.token.IsEndOfLine() || digits.empty())
        ThrowAsmError(state, Bad_Resource);
    long long number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            ThrowAsmError(state, Detrop_Char);
        number = number * 10 + (c - '0');
        // Checked after each digit, so the product stays far inside long long however long the
        // word is: 4294967295 passes, 4294967296 is refused at its last digit.
        if (number > 0xFFFFFFFFLL)
            ThrowAsmError(state, Over_Range);
    }
    const std::optional<std::size_t> index = FindResourceByNumber(state, number);
    if (!index)
        ThrowAsmError(state, Over_Range);
    return *index;
}

// The matcher scanned the name's first token already: its text, then the
// rest of the name up to a blank, a comment or the line end.
std::size_t ResourceByName(AsmState& state)
{
    // A reference to the live token, so its character must be taken before NextToken moves on.
    const AsmToken& first = state.token;
    std::string name;
    if (first.tokenClass == kTokenOperator)
        name = std::string(1, static_cast<char>(first.value >> 16));
    else if (first.tokenClass == kTokenPunctuation)
        name = std::string(1, static_cast<char>(first.value));
    else
        name = state.syntax.scanner.word;
    // The character right behind the first token tells whether the name goes on. After a blank
    // nothing is appended, and a second word then fails the line end check below.
    if (!EndsOperandText(state.input.currentChar)) {
        if (!ReadWord(state, kWordFileName))
            ThrowAsmError(state, Bad_Resource);
        name += state.syntax.scanner.word;
    }
    NextToken(state);
    if (!state.token.IsEndOfLine() || name.empty())
        ThrowAsmError(state, Bad_Resource);
    const std::optional<std::size_t> index = FindResourceByName(state, name);
    if (!index)
        ThrowAsmError(state, Bad_Resource);
    return *index;
}

std::uint32_t ReadPlayOperand(AsmState& state, std::uint32_t value, bool (*fits)(std::string_view))
{
    const std::int32_t mode = state.chip.audioMode;
    if (mode != kShortPlayMode && mode != kLongPlayMode)
        return value;
    const std::size_t index = ReadResourceOperand(state, mode == kShortPlayMode ? kShortPlayKind : kLongPlayKind);
    if (mode == kLongPlayMode)
        EmitCodeWord(state, kLongPlayWord);
    if (!fits(state.chip.resources[index].name))
        ThrowAsmError(state, Bad_ResourceExt);
    // The field starts as 0, as the address arrives through the reference.
    return 0;
}

} // namespace

std::size_t ReadResourceOperand(AsmState& state, std::uint32_t fieldKind)
{
    // Both forms leave the line end as the current token, as the matcher
    // expects behind an operand.
    const std::size_t index = IsCharToken(state.token, '#') ? ResourceByNumber(state) : ResourceByName(state);
    ProgramResource& resource = state.chip.resources[index];
    resource.references = AppendFieldReference(state, resource.references, fieldKind);
    return index;
}

std::uint32_t PlayVoiceOperand(AsmState& state, std::uint32_t value) { return ReadPlayOperand(state, value, FitsVoicePlay); }

std::uint32_t PlayMelodyOperand(AsmState& state, std::uint32_t value)
{
    return ReadPlayOperand(state, value, FitsMelodyPlay);
}

} // namespace assembler

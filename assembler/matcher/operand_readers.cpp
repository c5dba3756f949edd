// The operand readers of the address classes: each reads the operand that
// begins at the matcher's current token and converts it with a field kind.
#include "assembler/asm_state.h"
#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/match_states.h"
#include "assembler/symbol_definitions.h"
#include "assembler/token_scanner.h"
#include "../field_kinds/field_operations.h"
#include "play_operand_readers.h"

namespace assembler {
namespace {

constexpr std::uint32_t kConstantKindBase = 105;
constexpr std::uint32_t kRelativeKindBase = 67;
constexpr std::uint32_t kAbsoluteKindBase = 76;
constexpr std::uint32_t kPointerKind = 70;
constexpr std::uint32_t kJumpKind = 46;
constexpr std::uint32_t kCallKind = 47;
constexpr std::uint32_t kJumpLimit = 16384;
constexpr std::string_view kNeedDataLabelText = "Need the symbol which be defined at .DATA segment !!!";

// The evaluator starts with the token the matcher already holds.
std::uint32_t ReadWithKind(AsmState& state, std::uint32_t kind)
{
    // Callers build most kinds as a base plus a width, so a width that leads past the last kind
    // ends here as a syntax error.
    if (kind >= static_cast<std::uint32_t>(kFieldKindCount))
        ThrowAsmError(state, Syntax_Error);
    PushBackToken(state);
    return EvalOperandOfClass(state, kind).value;
}

// Fixups of a later word of the instruction name that word: the program
// counter and the listing index stand `words` ahead while reading.
std::uint32_t ReadAhead(AsmState& state, std::uint32_t kind, std::uint32_t words)
{
    if (!state.code.assemblyOk)
        return ReadWithKind(state, kind);
    // The destructor takes the words off again however the scope is left, by return or by
    // exception. The return value is computed before it runs, so the whole read sees the moved
    // counters.
    struct Ahead {
        AsmState& state;
        std::uint32_t words;
        Ahead(AsmState& s, std::uint32_t w) : state(s), words(w)
        {
            state.code.programCounter += words;
            state.listing.recordCount += words;
        }
        ~Ahead()
        {
            state.code.programCounter -= words;
            state.listing.recordCount -= words;
        }
    } ahead(state, words);
    return ReadWithKind(state, kind);
}

// The width selects the field kind: width 8 reads with kind 105 + 8 = 113. A symbol found in
// pendingConstant after the read is handled here, by whether it is defined yet.
std::uint32_t ReadConstant(AsmState& state, std::uint32_t width)
{
    state.code.pendingPageWord = 0;
    EvalState& eval = state.syntax.eval;
    eval.noteConstant = true;
    // Cleared first, so that a symbol left by an earlier read is not taken for one of this
    // operand.
    eval.pendingConstant = nullptr;
    const std::uint32_t value = ReadWithKind(state, kConstantKindBase + width);
    eval.noteConstant = false;
    if (SymbolRecord* constant = eval.pendingConstant) {
        eval.pendingConstant = nullptr;
        if (constant->IsUndefined())
            NoteLaterConstant(state, *constant);
        else
            MakeDataSymbol(state, *constant);
    }
    return value;
}

// An operator keeps its character in bits 16-23 of the value: 0x2D0000 is '-'. The cast drops the
// bits above.
bool IsOperator(const AsmToken& token, char character)
{
    return token.tokenClass == kTokenOperator && static_cast<char>(token.value >> 16) == character;
}

// '^' takes a data label's address, '%' its element count.
std::uint32_t ReadDataLabelPart(AsmState& state, bool address)
{
    NextToken(state);
    // A copy, because the scanner moves on to the following token before the label's value is
    // used.
    const AsmToken label = state.token;
    if (label.tokenClass != kKindDataLabel) {
        // This error does not end the read: the wrong token is skipped and the part counts as 0.
        ReportErrorTextNoUnwind(state, kNeedDataLabelText);
        NextToken(state);
        return 0;
    }
    NextToken(state);
    // A label value of 0x00040120 gives 0x120 for '^' and 4 for '%'.
    return address ? label.value & 0xFFFF : label.value >> 16;
}

std::uint32_t ReadOffset(AsmState& state, std::uint32_t width)
{
    const AsmToken& token = state.token;
    if (IsOperator(token, '^') || IsOperator(token, '%')) {
        // The operator is tested while the arguments are evaluated, before the call moves the
        // token that `token` refers to.
        std::uint32_t value = ReadDataLabelPart(state, IsOperator(token, '^'));
        std::uint32_t converted = value;
        if (!fields::SignedOrUnsigned(value, width, converted))
            ThrowAsmError(state, Over_Range);
        return converted;
    }
    // A leading minus is the one operator left to the evaluator.
    if (token.tokenClass == kTokenOperator && !IsOperator(token, '-'))
        ThrowAsmError(state, Syntax_Error);
    const SymbolRecord* symbol = state.syntax.scanner.currentSymbol;
    // The pointer kind is fixed and ignores the width; any other operand is converted like a
    // constant of that width.
    const bool pointer = symbol && (token.tokenClass == 'Y' || token.tokenClass == '[');
    return ReadWithKind(state, pointer ? kPointerKind : kConstantKindBase + width);
}

std::uint32_t ReadAbsolute(AsmState& state, std::uint32_t width) { return ReadWithKind(state, kAbsoluteKindBase + width); }
std::uint32_t ReadRelative(AsmState& state, std::uint32_t width)
{
    // The result is one more than the converted value, wrapped to the width: at width 8, 5 becomes
    // 6 and 0xFF becomes 0. The width must stay below 32 for the shift.
    return (ReadWithKind(state, kRelativeKindBase + width) + 1) & ((1u << width) - 1);
}
std::uint32_t ReadRelativePlain(AsmState& state, std::uint32_t width)
{
    // Same field kind as ReadRelative, but the converted value is kept as it is.
    return ReadWithKind(state, kRelativeKindBase + width);
}
std::uint32_t ReadAbsoluteNext(AsmState& state, std::uint32_t width) { return ReadAhead(state, kAbsoluteKindBase + width, 1); }
std::uint32_t ReadRelativeNext(AsmState& state, std::uint32_t width)
{
    // Only the read runs one word ahead; the added one and the wrap are those of ReadRelative.
    return (ReadAhead(state, kRelativeKindBase + width, 1) + 1) & ((1u << width) - 1);
}
std::uint32_t ReadRelativePlainNext(AsmState& state, std::uint32_t width)
{
    return ReadAhead(state, kRelativeKindBase + width, 1);
}
std::uint32_t ReadAbsoluteTwoAhead(AsmState& state, std::uint32_t width) { return ReadAhead(state, kAbsoluteKindBase + width, 2); }
std::uint32_t ReadAbsoluteThreeAhead(AsmState& state, std::uint32_t width) { return ReadAhead(state, kAbsoluteKindBase + width, 3); }

// The family's jump and call targets are placed by their field kinds' patches.
std::uint32_t ReadTarget(AsmState& state, std::uint32_t kind)
{
    const std::uint32_t value = ReadWithKind(state, kind);
    // The highest target accepted is 16383.
    if (value >= kJumpLimit)
        ThrowAsmError(state, Jmp_Over);
    return value;
}
// The width goes unused, since the kind is fixed; the parameter is there to fit the reader table.
std::uint32_t ReadJumpTarget(AsmState& state, std::uint32_t) { return ReadTarget(state, kJumpKind); }
std::uint32_t ReadCallTarget(AsmState& state, std::uint32_t) { return ReadTarget(state, kCallKind); }

} // namespace

// A reader's position in the table is its operand class. The fixed readers take classes 0 to 9, so
// the table needs at least ten entries. The family's four follow from firstFamilyClass on: with
// 10, jump is class 10 and call is class 13. They are written last and would replace fixed readers
// if the ranges overlapped.
void InstallOperandReaders(MatcherState& matcher, std::uint32_t firstFamilyClass)
{
    // Classes that get no reader stay null, which ReadOperandOfClass relies on to reject them.
    matcher.readers.fill(nullptr);
    constexpr OperandReader fixed[] = {
        ReadConstant,     ReadOffset,       ReadAbsolute,          ReadRelative,         ReadRelativePlain,
        ReadAbsoluteNext, ReadRelativeNext, ReadRelativePlainNext, ReadAbsoluteTwoAhead, ReadAbsoluteThreeAhead,
    };
    std::copy(std::begin(fixed), std::end(fixed), matcher.readers.begin());
    const OperandReader family[] = {ReadJumpTarget, PlayVoiceOperand, PlayMelodyOperand, ReadCallTarget};
    for (std::size_t i = 0; i < std::size(family); ++i)
        if (firstFamilyClass + i < matcher.readers.size())
            matcher.readers[firstFamilyClass + i] = family[i];
}

std::uint32_t ReadOperandOfClass(AsmState& state, std::uint32_t classIndex, std::uint32_t width)
{
    // A class beyond the table and a class without a reader end in the same syntax error.
    const OperandReader reader = classIndex < state.matcher.readers.size() ? state.matcher.readers[classIndex] : nullptr;
    if (!reader)
        ThrowAsmError(state, Syntax_Error);
    return reader(state, width);
}

} // namespace assembler

/*
 * Sets the two simulated clock rates and converts the cycle counters when the clock changes. The
 * directive divides a rate by clockUnit and stores the result as a divisor; divisorInForce follows
 * later, when one of the clock selection functions runs. A counter is a quotient and remainder
 * with respect to a divisor, so its parts mean something else once the divisor changes.
 */
#include "assembler/asm_state.h"
#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/input_frame.h"
#include "assembler/segments.h"
#include "assembler/token_scanner.h"
#include "platform/no_case.h"

#include <cctype>
#include <string>

namespace assembler {

namespace {

// Longest word accepted; the 32nd character raises Buffer_Over.
inline constexpr size_t kSimulateWordLimit = 31;
inline constexpr uint32_t kLowestHighClock = 3000;
inline constexpr uint32_t kLowestLowClock = 300;

// std::isalnum is defined only for unsigned char values and EOF, so the range is tested first.
bool IsWordChar(int c) { return c >= 0 && c < 256 && (std::isalnum(c) || c == '_'); }

// The next word: blanks skipped, then a single punctuation character or
// letters up to the next separator.
std::string ReadSimulateWord(AsmState& state)
{
    int c = state.input.currentChar;
    while (c == ' ' || c == '\t' || c == '\r')
        c = ReadChar(state);
    std::string word;
    // At the line end the word is empty and the end stays unread; SimulateDirective then reports
    // the format.
    if (c == kEndOfLineChar || c == kEndOfInputChar)
        return word;
    if (!IsWordChar(c)) {
        word.assign(1, static_cast<char>(c));
        ReadChar(state);
        return word;
    }
    // The character that ends the word stays current for the expression behind it.
    for (; IsWordChar(c); c = ReadChar(state)) {
        if (word.size() == kSimulateWordLimit) {
            ThrowAsmError(state, Buffer_Over);
            return word;
        }
        word += static_cast<char>(c);
    }
    return word;
}

// A clock unit of zero leaves the divisor as it was.
bool SetDivisor(uint32_t& divisor, uint32_t clock, uint32_t unit)
{
    if (unit == 0)
        return false;
    // Whole division: a clock below the unit gives a divisor of 0, which SwitchClock has to allow
    // for.
    divisor = clock / unit;
    return true;
}

// Re-expresses the cycle counters in units of the new clock's divisor.
void SwitchClock(AsmState& state, int clock, uint32_t newDivisor, uint32_t oldDivisor)
{
    SimulationClock& pair = state.segments.clock;
    pair.current = clock;
    pair.divisorInForce = newDivisor;
    // The new clock is already selected here; the counters keep their values, as they cannot be
    // divided by zero.
    if (newDivisor == 0)
        return;
    for (CycleCount& counter : pair.counters) {
        // Quotient 3 and remainder 2 under an old divisor of 10 stand for 32 cycles; a new divisor
        // of 5 turns them into 6 and 2. The product needs 64 bits, as two 32-bit factors can
        // exceed 32.
        const uint64_t value = uint64_t{counter.quotient} * oldDivisor + counter.remainder;
        counter.quotient = static_cast<uint32_t>(value / newDivisor);
        counter.remainder = static_cast<uint32_t>(value % newDivisor);
    }
}

} // namespace

void SimulateDirective(AsmState& state, SymbolRecord*)
{
    SimulationClock& clock = state.segments.clock;
    const std::string word = ReadSimulateWord(state);
    if (platform::EqualsNoCase(word, "HCLK")) {
        const uint32_t value = EvalConstExpr(state).value;
        // The bound itself is accepted; a lower value leaves the divisor unchanged.
        if (value < kLowestHighClock)
            return ReportNoteAtPos(state, "Format : .Simulate HCLK clk(>3000)");
        // The hook is optional and is told of the high clock alone.
        if (SetDivisor(clock.highDivisor, value, clock.clockUnit) && clock.setSimulatedClock)
            clock.setSimulatedClock(clock.highDivisor);
    } else if (platform::EqualsNoCase(word, "LCLK")) {
        const uint32_t value = EvalConstExpr(state).value;
        if (value < kLowestLowClock)
            return ReportNoteAtPos(state, "Format : .Simulate LCLK clk(>300)");
        SetDivisor(clock.lowDivisor, value, clock.clockUnit);
    } else {
        ReportNoteAtPos(state, "Format : .Simulate HCLK/LCLK ..");
        NextToken(state);
    }
}

void ResetClockSelection(AsmState& state)
{
    SimulationClock& clock = state.segments.clock;
    clock.current = 0;
    clock.divisorInForce = clock.highDivisor;
    // Zeroed counters mean the same under any divisor, so no conversion is needed.
    clock.counters = {};
}

void SelectHighClock(AsmState& state)
{
    const SimulationClock& clock = state.segments.clock;
    // Reads the counters as low clock units without consulting current, so the call belongs to a
    // change from the low clock.
    SwitchClock(state, 0, clock.highDivisor, clock.lowDivisor);
}

void SelectLowClock(AsmState& state)
{
    const SimulationClock& clock = state.segments.clock;
    SwitchClock(state, 1, clock.lowDivisor, clock.highDivisor);
}

} // namespace assembler

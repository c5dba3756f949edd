// `$` and a letter behind a name: a field of the value through the chip's
// suffix table, or a bit-field check (a, c, d, o with a width).
#include "scan_input.h"

#include "assembler/diagnostics.h"

#include <cctype>

namespace assembler::scan {

namespace {

constexpr uint16_t kCodeUse = 1, kDataUse = 2, kConstantUse = 4;
constexpr uint16_t kInstructionUse = 16, kDataStatementUse = 32;

void Illegal(AsmState& state, int c)
{
    ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk | kReportEndStatement, Bad_Dot, {c});
}

// The first field kind of each bit-field letter and its widths.
struct BitField {
    char letter;
    uint32_t base;
    int minWidth;
};
constexpr BitField kBitFields[] = {{'a', 76, 8}, {'c', 105, 4}, {'d', 114, 8}, {'o', 67, 4}};

// A width: one digit 4-9, or '1' and a digit 0-6; 0 for none.
int ReadWidth(AsmState& state)
{
    const int first = Current(state);
    if (first >= '4' && first <= '9') {
        Advance(state);
        return first - '0';
    }
    if (first != '1')
        return 0;
    const int second = Advance(state);
    if (second < '0' || second > '6')
        return 0;
    Advance(state);
    return 10 + second - '0';
}

} // namespace

void ApplyByteSelectSuffix(AsmState& state)
{
    if (Current(state) != '$')
        return;
    AsmToken& token = state.token;
    const int letter = Advance(state);
    uint16_t use = 0;
    switch (token.tokenClass) {
    case 'B': use = kConstantUse; break;
    case '@': use = kCodeUse; break;
    case 'D': case 'F': use = kDataUse; break;
    default: Illegal(state, letter); return;
    }
    use |= state.code.instructionWord ? kInstructionUse : kDataStatementUse;
    const int upper = std::toupper(letter);
    for (const SuffixEntry& entry : state.syntax.suffixes) {
        if (entry.letter != upper)
            continue;
        const uint16_t allowed = use & entry.flags;
        if (!(allowed & 0x07) || !(allowed & 0x30))
            return Illegal(state, letter);
        token.value = (token.value >> entry.shift) & entry.mask;
        Advance(state);
        return;
    }
    for (const BitField& field : kBitFields) {
        if (letter != field.letter)
            continue;
        Advance(state);
        const int width = ReadWidth(state);
        if (width < field.minWidth || width > 16)
            return Illegal(state, letter);
        const uint32_t kind = field.base + static_cast<uint32_t>(width);
        state.syntax.fieldKinds[kind].check(state, token.value, token.tokenClass);
        return;
    }
    Illegal(state, letter);
}

} // namespace assembler::scan

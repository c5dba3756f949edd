// Check operations: the range and class of a known operand value, and the
// bits that go into the field. An error ends the statement.
#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/listing.h"
#include "assembler/field_kinds.h"
#include "assembler/reference_list.h"

#include "address_layouts.h"
#include "field_operations.h"

namespace assembler::fields {
namespace {

// Ends the statement when `ok` is false; outside a statement the error
// stops the assembly and the caller goes on.
bool Require(AsmState& state, bool ok, int index)
{
    if (!ok)
        ThrowAsmError(state, index);
    return ok;
}

bool RequireCodeOrNumber(AsmState& state, uint8_t operandClass)
{
    return Require(state, IsCodeOrNumber(operandClass), Symbol_Code);
}

// Signed or unsigned n bits, else `index`.
bool ToBits(AsmState& state, uint32_t& value, unsigned n, int index)
{
    // The value is both input and result: with n = 8, 0xFF stays, 0xFFFFFF80 becomes 0x80 and
    // 0x100 fails.
    return Require(state, SignedOrUnsigned(value, n, value), index);
}

// Turns a known target into its distance from the program counter plus the bias, cut to n bits. An
// undefined operand's value is taken as the signed offset itself.
void CheckRelative(AsmState& state, uint32_t& value, uint8_t operandClass, unsigned n)
{
    int64_t offset = static_cast<int32_t>(value);
    if (operandClass != kUndefinedClass) {
        if (!RequireCodeOrNumber(state, operandClass))
            return;
        // Widened to 64 bits so that a backward jump comes out negative: target 0x100 at 0x104
        // with no bias gives -4, which an 8-bit field holds as 0xFC.
        offset = int64_t(value) - state.code.programCounter + state.fields.addressBias;
    }
    if (Require(state, FitsSigned(offset, n), Over_OJump))
        value = static_cast<uint32_t>(offset) & FieldMask(n);
}

} // namespace

// Rewrites the value in place to the field's bits. Kinds without a branch here, such as 19, 25 or
// 68, leave it as it is.
void CheckKind(AsmState& state, uint32_t kind, uint32_t& value, uint8_t operandClass)
{
    const uint32_t pc = state.code.programCounter;
    const bool undefined = operandClass == kUndefinedClass;
    switch (kind) {
    case 20: case 28: value &= 0xFF; return;
    case 21: value = (value >> 8) & 0xFF; return;
    case 22: value = (value >> 16) & 0xFF; return;
    case 23: value &= 0xFFFF; return;
    case 24: value >>= 16; return;
    case 26: ToBits(state, value, 16, Over_0x10000); return;
    case 27: case 133: case 134: ToBits(state, value, 8, Over_0x100); return;
    case 29:
        if (RequireCodeOrNumber(state, operandClass))
            ToBits(state, value, 16, Over_Range);
        return;
    case 63: value %= 512; return;
    case 64:
        // A known target must lie in the lower half of the program counter's own 64K page: at
        // 0x12000 that is 0x10000-0x17FFF. An undefined one is only cut to 15 bits.
        if (undefined || (RequireCodeOrNumber(state, operandClass)
                          && Require(state, (value & 0x8000) == 0 && (value >> 16) == (pc >> 16), Over_Range)))
            value &= 0x7FFF;
        return;
    case 65: Require(state, value < 0x10000, Over_Range); return;
    case 66: Require(state, value < 0x1000000, Over_Range); return;
    case 67:
        if (IsCodeOrNumber(operandClass) && !undefined)
            return;
        if (!Require(state, undefined, Symbol_Code))
            return;
        // Negative numbers down to -0x8000 keep their low 16 bits, so -1 becomes 0xFFFF.
        if (value >= 0xFFFF8000)
            value &= 0xFFFF;
        else
            Require(state, value <= 0x10000, Jmp_Over);
        return;
    case 70: ToBits(state, value, 16, Over_Range); return;
    case 105:
        // The difference is unsigned, so a target before pc wraps to a huge number and fails too;
        // at 0x100 only 0x100-0x13F pass.
        if (undefined || (RequireCodeOrNumber(state, operandClass) && Require(state, value - pc < 64, Over_Range)))
            value &= 0x3F;
        return;
    default:
        break;
    }
    if (InRange(kind, kFirstPlayKind, kLastPlayKind)) {
        // The field kind's patch places the address once the statement's
        // words stand; the instruction gets 0 for now.
        if (value != 0) {
            const CodeRecord& position = state.currentPosition;
            // Position, listing index and ordinal are stored now because the patch runs after the
            // statement.
            state.fields.deferredPlay.push_back({pc, kind, CurrentListingIndex(state), value, position.line,
                                                 position.file, state.code.OrdinalAt(pc)});
            // The patch adds the address to what the field holds, so leaving it here would count
            // it twice.
            value = 0;
        }
    } else if (InRange(kind, kFirstRelativeKind, kLastRelativeKind)) {
        CheckRelative(state, value, operandClass, kind - 67);
    } else if (InRange(kind, kFirstAbsoluteKind, kLastAbsoluteKind)) {
        if (RequireCodeOrNumber(state, operandClass))
            ToBits(state, value, kind - 76, Over_Range);
    } else if (InRange(kind, kFirstWrappedKind, kLastWrappedKind)) {
        // High bits are dropped without an error: kind 97 has 13 bits, so 0x2005 becomes 5.
        if (RequireCodeOrNumber(state, operandClass))
            value &= FieldMask(kind - 84);
    } else if (InRange(kind, kFirstUnsignedKind, kLastUnsignedKind)) {
        ToBits(state, value, kind - 105, Over_Range);
    } else if (InRange(kind, kFirstDataKind, kLastDataKind)) {
        // The whole address is compared with the RAM size before the cut; kind 122 (8 bits) then
        // turns 0x123 into 0x23.
        if (Require(state, IsDataOrNumber(operandClass), Symbol_Data)
            && Require(state, value < state.chip.ramSize, Over_Range))
            value &= FieldMask(kind - 114);
    }
}

} // namespace assembler::fields

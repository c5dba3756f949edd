// The check and patch operations of the field kinds, dispatched by kind,
// and the value conversions they share.
#pragma once

#include <cstdint>

namespace assembler {
struct AsmState;
struct FixupRecord;
}

namespace assembler::fields {

// Kinds whose operations are the same for a run of field widths.
inline constexpr uint32_t kFirstRelativeKind = 71, kLastRelativeKind = 83;   // width kind - 67
inline constexpr uint32_t kFirstAbsoluteKind = 84, kLastAbsoluteKind = 96;   // width kind - 76
inline constexpr uint32_t kFirstWrappedKind = 97, kLastWrappedKind = 104;    // width kind - 84
// A chip's CONST(1)-CONST(16) (kinds 106-121) is a constant of that many bits.
inline constexpr uint32_t kFirstUnsignedKind = 106, kLastUnsignedKind = 121; // width kind - 105
inline constexpr uint32_t kFirstDataKind = 122, kLastDataKind = 130;         // width kind - 114
inline constexpr uint32_t kFirstPlayKind = 46, kLastPlayKind = 61;
inline constexpr uint32_t kFirstSuffixKind = 30, kFirstTransformKind = 38;

inline bool InRange(uint32_t kind, uint32_t first, uint32_t last) { return kind >= first && kind <= last; }

// A value below 2^n stays; one from 2^32 - 2^(n-1) up (a negative n-bit
// number) becomes its low n bits; anything between fails.
bool SignedOrUnsigned(uint32_t value, unsigned n, uint32_t& out);
bool FitsSigned(int64_t value, unsigned n);
int64_t SignExtend(uint32_t field, unsigned n);

bool IsCodeOrNumber(uint8_t symbolKind);
bool IsDataOrNumber(uint8_t symbolKind);

// Errors end the statement.
void CheckKind(AsmState& state, uint32_t kind, uint32_t& value, uint8_t operandClass);
// Errors are reported at the fixup's position (while linking, without one)
// and leave the words unchanged.
void PatchKind(AsmState& state, uint32_t kind, const FixupRecord& fixup);

} // namespace assembler::fields

// The operand field kinds 0..134: for each, what the scan of an operand
// enters, how a known value is checked and converted, and how a value that
// becomes known later is patched into the code words.
#pragma once

#include "assembler/code_record.h"
#include "assembler/syntax_state.h"
#include "chip_description/chip_description.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace assembler {

struct AsmState;
struct FixupRecord;

// A play address taken out of an operand at check time (kinds 46-61): the
// statement's words take it once they stand in the image, and a failure is
// reported at the statement's position.
struct DeferredPlayAddress {
    uint32_t address = 0;
    uint32_t fieldKind = 0;
    uint32_t listingIndex = 0;
    uint32_t value = 0;
    uint32_t line = 0;
    uint16_t file = 0;
    uint32_t ordinal = 0; // of the word at the address (FixupRecord::ordinal)
    bool operator==(const DeferredPlayAddress&) const = default;
};

// The state of the field kinds beside the patch value and class of the
// fixups (SyntaxState::fixups).
struct FieldKindState {
    uint32_t savedPatchValue = 0;    // SavedPatchValue: kinds 38-45 save, 62 restores
    int32_t addressBias = 0;         // the chip's relative bias; the chip hook sets -1
    std::string_view patchSymbolName; // the symbol being defined, for A0107
    std::vector<DeferredPlayAddress> deferredPlay;
};

// Operand class bits of a symbol kind (OperandClassTable).
enum OperandClassBit : uint8_t {
    kClassCode = 1,
    kClassData = 2,
    kClassNumber = 4,
    kClassRamBit = 8,
    kClassIoRegister = 16,
    kClassRegisterBit = 32,
};
inline constexpr uint8_t kUndefinedClass = 40; // the kind of an undefined symbol
inline constexpr size_t kOperandClassCount = 102;

std::array<uint8_t, kOperandClassCount> InitOperandClassTable();
// The class bits of a symbol kind; 0 beyond the table.
uint8_t OperandClassOf(uint8_t symbolKind);

// Fills the three operations of every kind (no empty slots).
void RegisterFieldKinds(std::array<FieldKindOps, kFieldKindCount>& table);

// The field kind that entering `kind` makes current for the scan: 0, or
// the kind itself.
uint32_t EnteredFieldKind(uint32_t kind);

// Once the statement has placed its words: every deferred play address
// (FieldKindState::deferredPlay) is patched into them by its field kind, as
// a later value would be, and the list emptied. The words keep the address
// where a later statement replaces some of them.
void ApplyDeferredPlayAddresses(AsmState& state);

// The play-address packers of kinds 46-49 (layout = kind - 46) on the
// instruction words at the field's address: the value is added to the
// address the words hold. Answers the number of words used, 0 for a layout
// without words, or the error index (the words are then left unchanged).
struct PlayPatchResult {
    int words = 0;
    int error = -1;
};
PlayPatchResult PatchAddressField(unsigned layout, uint16_t* words, uint32_t value);

// The bits of an encoding's value that the image keeps: bits 0-13 of a
// one-word encoding, bits 0-23 of a 20-bit one (its bits 10 and up stand in
// its first word). A field may reach past them; a value's bits there would
// be lost, so they refuse the value as one too wide for its field.
constexpr uint32_t EncodingBitsKept(bool twoWords)
{
    return twoWords ? kImageWordBits + kSecondWordBits : kImageWordBits;
}

// The most words from a fixup's address on that a field spans.
inline constexpr int kMaxFieldWords = 4;

// Where a kind's patch finds its field. kAnyWord: the low `width` bits of
// the word at the fixup's address, whatever word that is; kOwnWord: the same,
// but the value is reckoned from that address, so the fixup must stay on the
// word it was made for; kTwoWordField: the low `width` bits of a 20-bit
// encoding, bits 0-9 in its second word and the rest from bit 0 of its first
// (the fixup's); kLayout: the instruction's whole layout from its first word
// on; kSteersNext: no word (it steers the patch of the next record);
// kNoWord: no word, and no patch.
struct FieldReach {
    enum Kind { kAnyWord, kOwnWord, kTwoWordField, kLayout, kSteersNext, kNoWord } kind;
    uint32_t width;
};
FieldReach ReachOfKind(uint32_t kind);
// The kinds of a chip description's operand fields: those its operand
// readers give (67 + N, 76 + N, 105 + N and the pointer kind 70) and those
// that placing a field makes of them (65 of a 16-bit code address, 133 of
// a high byte). Only their fields may reach bits the image does not keep;
// a data directive's word keeps what it is given.
constexpr bool IsOperandFieldKind(uint32_t kind) { return kind >= 65; }
// A chip's CONST(1)-CONST(16): the kinds of constants of 1 to 16 bits.
bool IsConstantKind(uint32_t kind);
uint32_t ConstantKindOfWidth(uint32_t n);
// True when a field of this reach lies within a word of `wordBits` bits from
// bit `bit` up: only there can its kind's patch reach it.
bool FieldFitsWord(const FieldReach& reach, uint32_t bit, uint32_t wordBits);

// Where the field of a fixup of kind kAnyWord or kOwnWord lies: from bit
// `bit` of the fixup's word, or, across the two words of a 20-bit encoding
// (the fixup's and the next), from bit `bit` of the next word up to its
// bit 9 and on from bit 0 of the fixup's word. Such a field's descriptor
// holds the shift `bit` + 6, which no field of its width within one word has.
struct FieldSpan {
    uint32_t bit = 0;
    bool acrossWords = false;
};
inline constexpr uint32_t kAcrossWordsShiftBias = 6;
// A field of `reach` from bit `bit` of the second word of a 20-bit encoding
// that passes its bit 9.
bool FieldCrossesWords(const FieldReach& reach, uint32_t bit);
// None for a descriptor that no placement makes (a file's, damaged).
std::optional<FieldSpan> SpanOfDescriptor(uint32_t descriptor);
// True when a fixup's field descriptor is one that a placement makes: a
// kind that is never moved to its field stands at bit 0.
bool DescriptorFitsWord(uint32_t descriptor);

} // namespace assembler

// The code table, the ROM image and the two routines that place a word.
#pragma once

#include "assembler/code_record.h"

#include <cstdint>

namespace assembler {

struct AsmState;

// Bits 10-13 of a code word: its segment field, which the completed image
// carries beside the instruction in words 32-47 (first up to end) and which
// the target does not execute. Every other word keeps those bits as its own.
inline constexpr uint16_t kSegmentFieldBits = 0x3C00;
inline constexpr uint32_t kSegmentFieldFirstWord = 32;
inline constexpr uint32_t kSegmentFieldEndWord = 48;

// The record of a code address; beyond the table a spare record, cleared on
// every such call.
CodeRecord& GetCodeRecord(AsmState& state, uint32_t address);
// Addresses below kCodeWordCount.
uint16_t& GetCodeWordPtr(AsmState& state, uint32_t address);
uint16_t ReadCodeWord(const AsmState& state, uint32_t address);
// The 256-word block of the address holds a data word (none past the image).
void MarkBlockUsed(AsmState& state, uint32_t address);
bool IsBlockUsed(const AsmState& state, uint32_t address);

// The word about to be placed at the address (below the code table's end)
// goes over an earlier one: the references of the statement that placed the
// earlier one no longer patch it (WrittenOverByOther).
void NoteWrittenOver(AsmState& state, uint32_t address);
// The word at the address was placed over an earlier one, and it is not the
// word of ordinal `ordinal`: another statement placed it, or another
// placement of the same statement (REPEAT, a macro called again).
bool WrittenOverByOther(const AsmState& state, uint32_t address, uint32_t ordinal);
// A word was placed over an earlier one at the address, by any statement.
bool WrittenOver(const AsmState& state, uint32_t address);

// Place one word at the program counter and advance it. An instruction word
// counts toward the program top; a data word marks its block as used. An
// optimized module's instruction and DC words below the code table's end
// meet no size limit: the link checks them where it places them. A
// module's word that keeps no record is noted for its module file
// (CodeImageState::unrecordedWords).
void EmitCodeWord(AsmState& state, uint16_t word);
void EmitDataWord(AsmState& state, uint16_t word);

// Whether a word that the link places, with its record, at an address below
// the code table's end lands on another, as the assembly of one source
// holding every module checks it: an instruction or DC word (its record
// marked) below CODE SIZE on a recorded word, a DW word (unmarked) also
// beyond it on a word that is not 0.
bool LinkedWordOccupied(const AsmState& state, uint32_t address, const CodeRecord& placed);
// The overwrite message that Code_OverWrite sets for such a word, at its
// line, unless one was given since the last ORG or .ALIGN.
void ReportLinkedOverwrite(AsmState& state, const CodeRecord& placed);

// A listing record {listing address, segment kind, word}; when the table is
// full the listing goes off with one A0069 warning. False when not added.
bool AppendListingRecord(AsmState& state, uint16_t word);
bool AddListingRecord(AsmState& state, uint32_t address, uint8_t kind, uint16_t word);

} // namespace assembler

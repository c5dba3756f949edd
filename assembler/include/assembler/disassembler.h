// Instruction words back into text, through the decode list of the loaded
// instruction set; and the IO registers that an instruction names, for the
// debugger's list of address symbols.
#pragma once

#include "assembler/instruction_set.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace assembler {

struct AsmState;

inline constexpr std::string_view kUnknownInstructionText = "UnKnow";

// The debugger's list of address symbols, filled in collect mode.
class AddressSymbolList {
public:
    virtual ~AddressSymbolList() = default;
    // A name of an enumeration operand that a decode attempt read. The list
    // keeps the names whose symbols are IO registers (as {36 when bits are
    // linked to the register, else 16; the symbol}) or ICE registers (as
    // {0; value with bit 31 set}) and passes over the others.
    virtual void AddMember(std::size_t nameIndex) = 0;
    virtual std::size_t Count() const = 0;
    // Takes back what a failed decode attempt added.
    virtual void RemoveNewest(std::size_t count) = 0;
};

// True and the instruction's text when an entry of the decode list matches
// the word; false and an empty text otherwise. Two-word entries need the
// second word and never match here.
bool DisassembleWord(const InstructionSet& set, std::uint16_t word, std::string& text);

// Reads the instruction at `address`, with the word after it for a two-word
// entry, words 32-47 without their segment field as the target runs them;
// stores its text, or kUnknownInstructionText, and moves the address past
// it; answers the words consumed (1 or 2, or 0 when nothing matched, the
// address then moving by one).
int DisassembleAt(const AsmState& state, const InstructionSet& set, std::uint32_t& address, std::string& text);
// Collect mode: the same decoding without text; the names read by the entry
// that matched stay in the list.
int CollectAddressSymbols(const AsmState& state, const InstructionSet& set, std::uint32_t& address,
                          AddressSymbolList& list);

} // namespace assembler

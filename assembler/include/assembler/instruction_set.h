// The chip's instruction set as the assembler uses it: the tables of a
// compiled chip description, taken straight from the compiler or read from
// a .BOL file. A failed load leaves the tables that were there before.
#pragma once

#include "chip_description/chip_description.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace assembler {

class AsmMessageBox;

inline constexpr std::string_view kBolMissingText = "Can't find the symbol file !!!";
inline constexpr std::string_view kBolNotNewerText = "The symbol is not the newer version, please update it !!!";
// A .BOL name line holds at most this many characters.
inline constexpr std::size_t kMaxBolNameLine = 4096;

// An entry of the syntax program's decode list as its head gives it: where
// it stands, the bits of the word its encoding fixes and their value.
struct DecodeEntry {
    std::uint32_t at = 0;
    std::uint32_t mask = 0;
    std::uint32_t value = 0;
};

class InstructionSet {
public:
    bool Loaded() const { return loaded_; }
    const ChipDescription& Tables() const { return tables_; }
    // The decode list in its order, read once when the tables are taken:
    // the disassembler goes through it for every word.
    std::span<const DecodeEntry> DecodeList() const { return decodeList_; }

    // The name's codes (its code list in the word table, without the end 0).
    std::span<const std::uint16_t> NameCodes(std::size_t nameIndex) const;
    // The trie node at `index`; nothing beyond the trie. The matcher follows
    // child and sibling links only through this.
    const SyntaxTrieNode* Node(std::uint32_t index) const
    {
        return index < tables_.trie.size() ? &tables_.trie[index] : nullptr;
    }
    // A name that the [IO_LIST] section defined.
    bool IsIoRegisterName(std::size_t nameIndex) const { return nameIndex < tables_.ioRegisterCount; }

    // Replaces the tables; only tables that pass ValidateTables are taken.
    bool Install(ChipDescription tables);

private:
    ChipDescription tables_;
    std::vector<DecodeEntry> decodeList_;
    bool loaded_ = false;
};

// The tables as the .BOL file's bytes give them; nothing when the bytes are
// not a complete, consistent file of this version (every count and offset
// is checked against the file size and the table capacities).
std::optional<ChipDescription> ParseBol(std::string_view bytes);

// The cross-references that the matcher and the disassembler follow: start
// nodes inside the trie, code lists inside the word table and ended, the IO
// names and bit values inside their tables, the decode list running forward.
bool ValidateTables(const ChipDescription& tables);

// Loads the .BOL at `path`. A missing file answers kBolMissingText, any other
// file that is not a valid table of this version kBolNotNewerText, each
// through the message box with the question icon; then false and the tables
// stay as they were.
bool LoadBolFile(InstructionSet& set, const std::filesystem::path& path, AsmMessageBox& messageBox);

// Takes the tables that the chip description compiler produced in memory.
bool LoadChipDescription(InstructionSet& set, ChipDescription tables, AsmMessageBox& messageBox);

} // namespace assembler

// The compiled instruction set of one chip: the tables that the .BOL file
// holds, in the order and with the values the loader, the instruction
// matcher and the disassembler read.
//
// Syntax trie (node 0 is unused, so a link of 0 means "none"):
//   - A name's start node, a per-character start node and a data-class start
//     node each match the statement's first token itself (the mnemonic, the
//     operator character or the typed operand); the walk begins there.
//   - Kind word: byte 0 the kind, byte 1 the parameter count of a pattern end
//     (kind-7 nodes and the line-feed end nodes).
//   - The line-feed end node (key 0xF00AF00A) of an instruction leads, through
//     its first child, to consecutive emit records: {key = encoding value;
//     child | sibling << 16 = 5-bit positions of parameters 1-6, bit 31 for a
//     two-word (DD) encoding; kind = 5-bit positions of parameters 7-12,
//     bit 30 another encoding follows, bit 31 a record of special-field
//     descriptors follows this one}. Position 31 means "not placed".
//   - A range class's node is a record {key = low; child = high - low;
//     sibling = offset (signed 16 bits)}.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assembler {

inline constexpr std::uint32_t kBolMagic = 0xAA551235;
inline constexpr std::size_t kMaxTrieNodes = 4096;
inline constexpr std::size_t kMaxChipNames = 1024;
inline constexpr std::size_t kMaxClassesPerKind = 256;
inline constexpr std::size_t kMaxSuffixEntries = 15;
inline constexpr std::size_t kMaxSyntaxProgramBytes = 65536;
inline constexpr std::size_t kDataClassCount = 6;
inline constexpr std::size_t kCharacterStartCount = 128;
inline constexpr std::uint32_t kFirstFamilyClass = 10;
// What the instruction matcher holds while it follows a statement: classes
// open inside each other, and the parameters of the instruction and of its
// open classes at once. A pattern that needs more can never match.
inline constexpr std::size_t kMaxMatchClassDepth = 8;
inline constexpr std::size_t kMaxMatchParams = 24;

// Node kinds of the syntax trie.
enum TrieKind : std::uint8_t {
    kTrieLiteralOrName = 0,
    kTrieRange = 4,
    kTrieAddressClass = 5,
    kTrieStructuredClass = 6,
    kTrieClassEnd = 7,
    kTrieReference = 8,
    kTrieDataClass = 9,
};

inline constexpr std::uint32_t kLineEndKey = 0xF00AF00A;
inline constexpr std::uint32_t kEmitMoreEncodings = 1u << 30;
inline constexpr std::uint32_t kEmitSpecialFields = 1u << 31;
inline constexpr std::uint32_t kEmitTwoWords = 1u << 31;
// A two-word (DD) encoding is emitted as a 20-bit instruction: its bits 0-9
// in the second word, the bits above in the first.
inline constexpr std::uint32_t kSecondWordBits = 10;
inline constexpr std::uint32_t kPositionNone = 31;

struct SyntaxTrieNode {
    std::uint32_t key = 0;
    std::uint16_t firstChild = 0;
    std::uint16_t nextSibling = 0;
    std::uint32_t kind = 0;
    bool operator==(const SyntaxTrieNode&) const = default;
};

// One label-suffix entry ($X): field = (value >> shift) & mask. flags: label
// classes in bits 0-2 (1 code, 2 data, 4 constant), statement kinds in
// bits 4-5 (16 instruction, 32 data definition).
struct SuffixEntry {
    std::uint8_t letter = 0;
    std::uint8_t shift = 0;
    std::uint16_t flags = 0;
    std::uint32_t mask = 0;
    bool operator==(const SuffixEntry&) const = default;
};

struct ChipName {
    std::string text;
    std::int32_t startNode = -1;     // -1: not an instruction name
    std::uint32_t wordIndex = 0;     // its code list in ChipDescription::words
};

// The chip compiler's note on a pattern that passes the matcher's limits,
// for the statements that begin at its start node: they end with A0012,
// and the note says why ("CHIP.SYM(15): 'L9' nests 9 classes, ...").
struct MatchLimitNote {
    std::int32_t startNode = -1;
    std::string text;
};

struct ChipDescription {
    std::vector<std::uint16_t> words;        // each name's codes, then 0
    std::vector<ChipName> names;             // IO registers first, then IO bits
    std::vector<SyntaxTrieNode> trie;
    std::array<std::int32_t, kDataClassCount> dataClassStarts{};
    std::array<std::int32_t, kCharacterStartCount> characterStarts{};
    std::vector<SuffixEntry> suffixes;
    std::uint32_t ioRegisterCount = 0;
    std::uint32_t ioBitCount = 0;
    std::uint32_t ioBitOffset = 0;           // u32 bit values in the program
    std::vector<std::uint8_t> program;       // starts with the u16 decode-list link
    std::uint32_t firstFamilyClass = kFirstFamilyClass;
    std::vector<MatchLimitNote> limitNotes; // from the .SYM only; the .BOL keeps none
};

} // namespace assembler

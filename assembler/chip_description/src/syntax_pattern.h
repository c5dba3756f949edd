// One pattern of operand tokens, compiled into the syntax trie and into a
// format program for the disassembler; and the "$n,p" items that place the
// pattern's parameters in an encoding.
#pragma once

#include "match_limits.h"
#include "sym_compilation.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace assembler::sym {

struct PatternParam {
    std::uint32_t mask = 0;          // the bits a field of the parameter uses
    std::uint8_t classNumber = 0;    // address or data class number
    std::int32_t positionAt = -1;    // program offset of its bit-position byte
};

struct CompiledPattern {
    std::uint16_t* endHead = nullptr; // the chain that takes the pattern's end node
    std::int32_t startNode = -1;      // an instruction's: where its statements begin
    std::vector<PatternParam> params;
    PatternNeeds needs;
};

enum class PatternRoot {
    Instruction, // the first token starts the pattern: a mnemonic, a character or a data class
    ClassBody,   // the pattern hangs from a class's own chain
};

// Trie keys of a literal character and of a name's code.
std::uint32_t LiteralKey(char c);
std::uint32_t CodeKey(std::uint32_t code);
// The name's index, with a first code when it is new (the caller checked the room).
int NameWithCode(SymCompilation& c, std::string_view text);

// The pattern's tokens: blank-separated, and "NAME(8)" taken as "NAME" "(8)".
std::vector<std::string_view> PatternWords(std::string_view text);

// Whether the trie, the names and the program still take such a pattern
// (upper bounds), with `extraNodes` and `extraBytes` more.
bool PatternFits(const SymCompilation& c, const std::vector<std::string_view>& words,
                 size_t extraNodes, size_t extraBytes);

// Enters the pattern and appends its format program (ended by byte 0).
// Nothing is entered when a token is refused (reported) or there are more
// than maxParams operands.
std::optional<CompiledPattern> CompileSyntaxPattern(SymCompilation& c, const std::vector<std::string_view>& words,
                                                    PatternRoot root, std::uint16_t& classHead, size_t maxParams);

struct Encoding {
    std::uint32_t value = 0;
    bool twoWords = false;
    std::array<std::uint8_t, 12> positions;
    std::uint32_t fieldBits = 0;
    std::uint32_t placed = 0;        // bit n-1 for parameter n
    std::vector<std::uint32_t> specials;
    Encoding() { positions.fill(kPositionNone); }

    std::uint32_t PositionsLow() const;  // parameters 1-6, 5 bits each
    std::uint32_t PositionsHigh() const; // parameters 7-12
};

struct FieldRules {
    unsigned maxParam;        // 6 in class patterns, 12 in instructions
    const char* overWord;     // "over $7" / "over $13"
    unsigned wordBits;        // fields must lie below this bit
    bool specialGroups;       // "$n,p:GROUP:bits)" allowed
};

// Places every "$n,p" item; a refused item is reported and left out.
void PlaceFields(SymCompilation& c, const std::vector<std::string_view>& items,
                 const std::vector<PatternParam>& params, const FieldRules& rules, Encoding& encoding);

// Writes each parameter's bit position into its format program byte.
void FillPositions(SymCompilation& c, const std::vector<PatternParam>& params, const Encoding& encoding);

// Bit n-1 for each of `count` parameters that no encoding placed.
std::uint32_t UnplacedParams(size_t count, std::uint32_t placed);

} // namespace assembler::sym

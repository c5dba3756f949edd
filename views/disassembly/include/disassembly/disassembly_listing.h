// The disassembly listing: every source line of the last build followed by
// the instructions, data words and address runs generated for it, in code
// address order, with the text of every source file. Built once when the
// view is attached, freed when the debugging layout is left. Qt-free.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace views {

class DisassemblyProgram;

enum class ListingKind : std::uint8_t {
    kSource = 0,      // aux: file index; value: 1-based line
    kInstruction = 1, // aux: code words; value: address of the first
    kData = 2,        // aux: code words (at most 16); value: address of the first
    kUnused = 3,      // value: first address of a run of empty records
    kRemoved = 4,     // value: first address of a run of lines removed by edits
    kFileHeader = 5,  // value: file index
};

struct ListingLine {
    ListingKind kind = ListingKind::kSource;
    std::uint16_t aux = 0;
    std::uint32_t value = 0;
    bool operator==(const ListingLine&) const = default;
};

// At most this many source lines lead up to an instruction.
inline constexpr int kLeadingSourceLines = 11;
inline constexpr int kDataWordsPerLine = 16;

class DisassemblyListing {
public:
    // Reads every source file and walks the code addresses from 0 to the
    // code size. A file that does not open gives no source lines.
    void Build(const DisassemblyProgram& program);
    void Free();
    bool Built() const { return built_; }

    const std::vector<ListingLine>& Lines() const { return lines_; }
    // The text of a 1-based line of a file without its line end; none for
    // a line or file the listing does not hold.
    const char* SourceLine(int file, std::uint32_t line) const;
    // The first instruction line at or above the address; 0 when none.
    int InstructionLineAt(std::uint32_t address) const;

private:
    void ReadSources(const DisassemblyProgram& program);
    void BuildLines(const DisassemblyProgram& program);

    bool built_ = false;
    std::vector<char> text_; // every file's text, each followed by a zero
    std::vector<std::vector<const char*>> lineStarts_; // per file index
    std::vector<ListingLine> lines_;
};

} // namespace views

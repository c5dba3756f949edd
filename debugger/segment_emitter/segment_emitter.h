// A segment of the code image that a loader fills word by word at the
// assembler's location counter: its descriptor (where it starts, how far it
// was written, where it must end), a table of 16 of them, and the emitters
// of code words and of a binary file's items. Each word placed takes the
// current source position as its code record. Nothing in the program
// creates a segment; the assembler places its own words (code_image.h).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace assembler {
struct AsmState;
}

namespace debugger {

// What an emit reports, each once per segment; 0 when neither.
enum SegmentEmitReport : int {
    kSegmentPassedLimit = 1,
    kSegmentOverlap = 4, // a word went over a record in use while overwrites are checked
};

struct SegmentDescriptor {
    int32_t base = -1;       // -1: the table's entry is free
    int32_t highWater = 0;   // one past the highest word written
    int32_t next = 0;        // one past the word written last
    int32_t secondBase = 0;
    int32_t presetEnd = 0;   // the end of the preset part
    int32_t limit = 0;       // the first address past the segment
    bool overflowReported = false;
    bool overlapReported = false;

    // Every address at `base`, the preset part `size` words long, the
    // segment `limit` words long; those words of the image are zeroed.
    void Init(assembler::AsmState& state, int32_t base, int32_t size, int32_t limit);
    // Moves every address by `distance`.
    void Relocate(int32_t distance);
    bool Contains(int32_t address) const { return base <= address && address < limit; }
};

inline constexpr size_t kSegmentTableSize = 16;
using SegmentTable = std::array<SegmentDescriptor, kSegmentTableSize>;
void ResetSegmentTable(SegmentTable& table);

// One code word at the location counter; the report of this emit.
int EmitSegmentWord(assembler::AsmState& state, SegmentDescriptor& segment, uint16_t word);
// The same, and the used-page bit of its address set.
int EmitSegmentPageWord(assembler::AsmState& state, SegmentDescriptor& segment, uint16_t word);
// A binary file's items of `itemBytes` (1, 2 or 3) bytes, low byte first,
// a word each; a 3-byte item's third byte takes a word of its own, and a
// short last item is zero-filled. None when the width is another or the
// file cannot be read, or would run past the image; else the reports of
// its words together.
std::optional<int> EmitBinaryFile(assembler::AsmState& state, SegmentDescriptor& segment,
                                  const std::filesystem::path& path, int itemBytes);

} // namespace debugger

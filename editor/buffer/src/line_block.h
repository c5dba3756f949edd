// One block of a LineStore: the bytes of its lines end to end in one
// string, where each line but the last ends as a 16-bit offset, and two
// bytes of flags per line. A block of several lines therefore holds at most
// 65535 bytes; a longer line stands alone.
#pragma once

#include "number_runs.h"

#include "editor/edit_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

inline constexpr size_t kMostBlockBytes = 0xFFFF;

class LineBlock {
public:
    int Lines() const { return static_cast<int>(flags_.size()); }
    size_t Bytes() const { return text_.size(); }

    std::string_view Text(int line) const { return std::string_view(text_).substr(Start(line), End(line) - Start(line)); }
    uint32_t Flags(int line) const;
    void SetFlags(int line, uint32_t flags);
    int Number(int line) const { return numbers_.At(line); }
    // Adds the lines that hold a marker slot, numbered from `first`.
    template <typename Out> void CollectSlots(int first, Out& out) const
    {
        if (slotted_ == 0)
            return;
        for (size_t i = 0; i < flags_.size(); ++i)
            if (const int slot = flags_[i] & kLineSlotMask)
                out.push_back({first + static_cast<int>(i), slot});
    }
    void Reserve(int lines, size_t bytes);
    NumberRuns& Numbers() { return numbers_; }

    void InsertText(int line, size_t column, std::string_view bytes);
    void RemoveText(int line, size_t column, size_t count);
    void InsertLine(int line, std::string_view text, uint32_t flags, int number);
    void AppendLine(std::string_view text, uint32_t flags, int number);
    void RemoveLine(int line);
    // The lines from `line` on go to `tail`, which is empty.
    void SplitOff(int line, LineBlock& tail);
    void Append(const LineBlock& other);
    // Gives back what growing left unused (after loading).
    void Shrink();

private:
    size_t Start(int line) const { return line == 0 ? 0 : ends_[static_cast<size_t>(line) - 1]; }
    size_t End(int line) const { return line + 1 == Lines() ? text_.size() : ends_[static_cast<size_t>(line)]; }
    void ShiftEnds(int fromLine, ptrdiff_t delta);
    void Count(uint16_t packed, int delta) { slotted_ += (packed & kLineSlotMask) != 0 ? delta : 0; }

    std::string text_;
    std::vector<uint16_t> ends_;  // of lines 0 .. Lines() - 2
    std::vector<uint16_t> flags_; // packed: see PackFlags
    NumberRuns numbers_;
    int slotted_ = 0; // lines that hold a marker slot: most blocks have none
};

} // namespace editor

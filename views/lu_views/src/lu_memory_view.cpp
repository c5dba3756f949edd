/*
 * Shows a chip's RAM as a list of cells, one nibble each in 4-bit mode and two nibbles joined
 * otherwise. DrawRows and CursorName both go through Cell, which bounds the index and reads the
 * RAM anew on each call. DrawRows stores the values it draws, apart for the two modes, to mark
 * what changed since a row was last drawn; ForgetValues drops them.
 */
#include "lu_views/lu_memory_view.h"

#include "auto_view/value_text.h"
#include "lu_debug_info/lu_debug_info.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace views {
namespace {

constexpr char kFormatLetters[] = "HDBC";
// More rows than any chip's RAM: a larger size from the settings file is bounded to it.
constexpr std::uint32_t kMaxCells = 0x10000;

// The RAM address s + offset, or none past the 32-bit range.
std::uint32_t RamAddress(std::uint32_t start, std::uint64_t offset)
{
    // Summed in 64 bits so a large offset cannot wrap to a low address: start 0xFFFFFFFF with
    // offset 1 gives 0xFFFFFFFF, not 0.
    const std::uint64_t address = std::uint64_t{start} + offset;
    return address > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                                 : static_cast<std::uint32_t>(address);
}

} // namespace

std::string FormatMemoryValue(int format, std::uint32_t value, int bits) { return FormatValue(format, value, bits); }

int C_LuMemoryView::GetRowCount() const
{
    // The 4-bit size serves both modes; the cap also keeps the cast to int in range.
    return static_cast<int>(std::min(lu_.LuInfo().GetMemory4BitModeSize(), kMaxCells)) + 5;
}

bool C_LuMemoryView::Cell(std::uint32_t index, std::string& name, std::uint32_t& value) const
{
    debugger::LuDebugInfo& info = lu_.LuInfo();
    const std::uint32_t start = info.GetMemoryStartAddr();
    if (index >= std::min(info.GetMemory4BitModeSize(), kMaxCells))
        return false;
    if (mode_ == 4) {
        name = "M" + std::to_string(index);
        value = lu_.ReadRam(RamAddress(start, index));
        return true;
    }
    if (index >= std::min(info.GetMemory8BitModeSize(), kMaxCells))
        return false;
    name = "X" + std::to_string(index);
    const std::uint64_t low = 2 * std::uint64_t{index};
    // The nibble at the lower address is the low half: 1 at start and 4 at start + 1 make X0 read
    // 0x41.
    value = lu_.ReadRam(RamAddress(start, low + 1)) << 4 | lu_.ReadRam(RamAddress(start, low));
    return true;
}

int C_LuMemoryView::DrawRows(DisplayList& list, int y) const
{
    std::vector<std::optional<std::uint32_t>>& previous = mode_ == 4 ? previous4_ : previous8_;
    std::string name;
    std::uint32_t value = 0;
    // The row limit is tested before Cell, so no RAM is read for a row that will not be drawn.
    for (int row = std::max(topLine_, 0), drawn = 0;
         drawn < visibleRows_ - 1 && Cell(static_cast<std::uint32_t>(row), name, value);
         ++row, ++drawn, y += RowHeight()) {
        if (previous.size() <= static_cast<std::size_t>(row))
            previous.resize(static_cast<std::size_t>(row) + 1);
        // An empty optional means not drawn yet, so a first paint marks nothing as changed.
        const std::optional<std::uint32_t> before = std::exchange(previous[static_cast<std::size_t>(row)], value);
        const bool changed = before && *before != value;
        const std::string text = FormatMemoryValue(viewFormat_, value, mode_);
        LuRow cell{name, kFormatLetters[viewFormat_ & 3], viewFormat_ == kCharFormat ? " '" + text + "'" : " " + text,
                   changed};
        DrawLuRow(list, y, cell, row == curLine_ && Highlighted(), false);
    }
    return y;
}

void C_LuMemoryView::ForgetValues()
{
    previous4_.clear();
    previous8_.clear();
}

std::string C_LuMemoryView::CursorName() const
{
    std::string name;
    std::uint32_t value = 0;
    return curLine_ >= 0 && Cell(static_cast<std::uint32_t>(curLine_), name, value) ? name : std::string();
}

} // namespace views

/*
 * Keeps each cell's current value beside a snapshot and derives the change mark on reading by
 * comparing the two, so a value written back to its snapshot reads as unchanged again.
 */
#include "debug_target/fake_debug_target.h"

namespace views {

void FakeDebugTarget::SetCell(std::uint32_t address, int width, std::uint32_t value)
{
    cells_[address] = Cell{width, value, value};
}

void FakeDebugTarget::SetValue(std::uint32_t address, std::uint32_t value)
{
    // Needs an earlier SetCell: at() throws std::out_of_range for an unknown address. Ignores the
    // busy state and records no write.
    cells_.at(address).value = value;
}

void FakeDebugTarget::BeginRun()
{
    for (auto& [address, cell] : cells_)
        cell.snapshot = cell.value;
}

TargetValue FakeDebugTarget::ReadTargetValue(std::uint32_t address)
{
    const auto found = cells_.find(address);
    if (found == cells_.end())
        return {};
    const Cell& cell = found->second;
    return {cell.value, MakeAttribute(cell.width, cell.value == cell.snapshot ? 1 : 2)};
}

bool FakeDebugTarget::WriteTargetValue(std::uint32_t address, std::uint32_t value)
{
    const auto found = cells_.find(address);
    if (busy_ || found == cells_.end())
        return false;
    found->second.value = value;
    writes_.emplace_back(address, value);
    return true;
}

} // namespace views

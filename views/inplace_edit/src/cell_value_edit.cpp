/*
 * Guards the edit of a target value at both ends: Begin() keeps the value with its width, and
 * Accept() checks the new value against that width before writing.
 */
#include "inplace_edit/cell_value_edit.h"

#include "line_views/virtual_keys.h"

namespace views {

std::optional<CellValueEdit> CellValueEdit::Begin(DebugTarget& target, std::uint32_t address)
{
    if (target.Busy())
        return std::nullopt;
    const TargetValue value = target.ReadTargetValue(address);
    if (value.Width() == 0)
        return std::nullopt;
    return CellValueEdit(address, value);
}

std::uint64_t CellValueEdit::Limit() const
{
    // Values are 32-bit: a wider width takes them all.
    const int width = value_.Width() < 32 ? value_.Width() : 32;
    // Needs 64 bits: width 8 gives 256, but width 32 gives 0x100000000.
    return std::uint64_t{1} << width;
}

bool CellValueEdit::Accept(DebugTarget& target, int lastKey, std::optional<std::uint32_t> value) const
{
    // Busy is asked again, since the target's state can change while the editor is open.
    if (lastKey == kVkEscape || !value || *value >= Limit() || target.Busy())
        return false;
    return target.WriteTargetValue(address_, *value);
}

} // namespace views

/*
 * Picks the source of each row's value: the program counter, then a matching chip item in Lu
 * emulator mode, then the base view.
 */
#include "register_list/c_reg_view.h"

namespace views {

void C_RegView::ReadShownRows() const
{
    // Saved before the rows are read, because the change marks of the chip items compare with
    // these values.
    if (registers_.LuEmulatorMode())
        registers_.SaveItemValuesOnce();
    LocalVarView::ReadShownRows();
}

debugger::TargetRead C_RegView::ReadValue(const assembler::AsmState& state, const debugger::WatchSlot& slot) const
{
    const auto mark = [](bool changed) { return changed ? debugger::kValueChanged : debugger::kValueUnchanged; };
    // Tested before the chip items, so an item named "P" cannot take over the PC row.
    if (slot.item.text == kPcRowName) {
        const std::uint32_t pc = registers_.ProgramCounter();
        return {pc, debugger::AttributeOf(kPcWidth, mark(pc != registers_.RunStartProgramCounter()))};
    }
    if (registers_.LuEmulatorMode() && !slot.item.text.empty()) {
        if (const std::optional<std::uint32_t> item = MatchChipItem(registers_, slot.item.text))
            return {registers_.ReadItemValue(*item),
                    debugger::AttributeOf(kItemWidth, mark(registers_.ItemValueChanged(*item)))};
    }
    return LocalVarView::ReadValue(state, slot);
}

} // namespace views

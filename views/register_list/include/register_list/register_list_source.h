// What the register list views read beyond the name/value lists: the
// program counter the target last gave (the ICE's, or the Lu emulator's in
// Lu emulator mode) and the one it had when the last run or step began,
// and, in Lu emulator mode, the items of the emulator's chip-information
// module with their change marks. Qt-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace views {

class RegisterListSource {
public:
    virtual ~RegisterListSource() = default;

    virtual std::uint32_t ProgramCounter() = 0;
    virtual std::uint32_t RunStartProgramCounter() = 0;

    virtual bool LuEmulatorMode() = 0;
    // The chip's items in the module's order; none without a connect.
    virtual std::uint32_t ItemCount() = 0;
    // Empty for an item without a name.
    virtual std::string ItemName(std::uint32_t index) = 0;
    virtual std::uint32_t ReadItemValue(std::uint32_t index) = 0;
    // The item differs from the value saved before the last action.
    virtual bool ItemValueChanged(std::uint32_t index) = 0;

    // The first paint of any register list view in Lu emulator mode saves
    // the items' start values, which the change marks compare with; later
    // paints do not.
    void SaveItemValuesOnce();

protected:
    virtual void SaveItemValues() = 0;

private:
    bool itemValuesSaved_ = false;
};

// The first item whose name begins the row's name, without regard to case;
// items without a name match nothing.
std::optional<std::uint32_t> MatchChipItem(RegisterListSource& source, std::string_view rowName);

} // namespace views

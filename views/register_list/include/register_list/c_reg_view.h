// C_RegView: the name/value view of the Register bar's "Reg" (the register
// group), "All" (the build's data symbols) and "DS" (the I/O registers and
// their bits) tabs. It clicks as the Auto tab does; a row named "PC" shows
// the ICE's program counter, marked changed when it moved since the last
// run or step began, and in Lu emulator mode a row that a chip item names
// shows the item. Qt-free.
#pragma once

#include "auto_view/local_var_view.h"
#include "register_list/register_list_source.h"

namespace views {

class C_RegView : public LocalVarView {
public:
    // The row name that shows the ICE's program counter, case as it stands.
    static constexpr std::string_view kPcRowName = "PC";
    static constexpr int kPcWidth = 24;
    // The width a chip item's value shows with.
    static constexpr int kItemWidth = 8;

    // `registers` outlives the view.
    C_RegView(TextCellMetrics metrics, NameValueSource& source, RegisterListSource& registers)
        : LocalVarView(metrics, source), registers_(registers)
    {
    }

protected:
    void ReadShownRows() const override;
    debugger::TargetRead ReadValue(const assembler::AsmState& state, const debugger::WatchSlot& slot) const override;

private:
    RegisterListSource& registers_;
};

} // namespace views

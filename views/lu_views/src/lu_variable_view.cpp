/*
 * Lists the debug variables with their format letter and value text. Each paint first erases the
 * variables that fail the port filter from the shared LuDebugInfo, then ShownVariables collects
 * the indices to draw from topLine_ on, and DrawRows compares each text with the one last drawn at
 * that index. A format click changes the variable's own displayFormat, not a setting of the view.
 */
#include "lu_views/lu_variable_view.h"

#include "lu_debug_info/lu_debug_info.h"
#include "lu_views/lu_variable_text.h"

#include <algorithm>

namespace views {
namespace {

char FormatLetter(std::uint32_t format)
{
    switch (format) {
    case 0: return 'S';
    case 2: return 'B';
    case 10: return 'D';
    case 16: return 'H';
    default: return 'X';
    }
}

} // namespace

int C_LuVariableView::GetRowCount() const
{
    return static_cast<int>(std::min<std::uint32_t>(lu_.LuInfo().GetVariableCount(), debugger::kMaxLuVariables)) + 5;
}

void C_LuVariableView::DropMissingPorts() const
{
    debugger::LuDebugInfo& info = lu_.LuInfo();
    const std::vector<std::string>& ports = info.GetPorts();
    std::erase_if(info.GetVariables(),
                  [&ports](const debugger::LuDebugVariable& v) { return !PassesPortFilter(v.name, ports); });
}

std::vector<std::size_t> C_LuVariableView::ShownVariables(int rows) const
{
    debugger::LuDebugInfo& info = lu_.LuInfo();
    std::vector<std::size_t> shown;
    const std::size_t count = info.GetVariableCount();
    for (std::size_t index = static_cast<std::size_t>(std::max(topLine_, 0));
         index < count && static_cast<int>(shown.size()) < rows; ++index) {
        const debugger::LuDebugVariable* variable = info.GetVariable(index);
        // CursorName gets here without DropMissingPorts, so the filter also has to cover variables
        // not yet erased.
        if (variable && PassesPortFilter(variable->name, info.GetPorts()))
            shown.push_back(index);
    }
    return shown;
}

int C_LuVariableView::DrawRows(DisplayList& list, int y) const
{
    // Erasing moves later variables down, so it must come before the indices are collected.
    DropMissingPorts();
    debugger::LuDebugInfo& info = lu_.LuInfo();
    const std::vector<std::size_t> shown = ShownVariables(visibleRows_ - 1);
    for (std::size_t drawn = 0; drawn < shown.size(); ++drawn, y += RowHeight()) {
        const std::size_t index = shown[drawn];
        const debugger::LuDebugVariable& variable = *info.GetVariable(index);
        if (previous_.size() <= index)
            previous_.resize(index + 1);
        LuRow row{variable.name, FormatLetter(variable.displayFormat), " " + GetVariableText(variable, lu_), false};
        // The stored text starts with a space even when the value text is empty, so an empty entry
        // means not drawn yet. Texts are compared, so a new format counts as a change too.
        row.changed = !previous_[index].empty() && previous_[index] != row.value;
        previous_[index] = row.value;
        const bool highlighted = static_cast<int>(drawn) == curLine_ - topLine_ && Highlighted();
        DrawLuRow(list, y, row, highlighted, true);
    }
    return y;
}

std::string C_LuVariableView::CursorName() const
{
    const int drawn = curLine_ - topLine_;
    if (drawn < 0)
        return {};
    const std::vector<std::size_t> shown = ShownVariables(drawn + 1);
    if (static_cast<int>(shown.size()) <= drawn)
        return {};
    return lu_.LuInfo().GetVariable(shown[static_cast<std::size_t>(drawn)])->name;
}

void C_LuVariableView::NextFormat()
{
    // The cursor row is used as the variable index, which fits once a paint has erased the
    // filtered variables.
    debugger::LuDebugVariable* variable = lu_.LuInfo().GetVariable(static_cast<std::size_t>(curLine_));
    if (!variable || IsFrequencyVariable(variable->name))
        return;
    std::uint32_t& format = variable->displayFormat;
    // Formats other than 2, 10 and 16, such as 0, stay as they are.
    if (format == 2)
        format = 10;
    else if (format == 10)
        format = 16;
    else if (format == 16)
        format = 2;
}

} // namespace views

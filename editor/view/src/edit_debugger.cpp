#include "editor/edit_debugger.h"

#include "editor/margin_icons.h"

#include "lu_debug_info/lu_debug_info.h"

#include <filesystem>

namespace editor {

int EditDebugger::BreakpointGlyph(int /*slot*/)
{
    return kIconBreakpoint;
}

uint32_t EditDebugger::AsmLineOfSource(uint32_t line, uint32_t column)
{
    return lu_ ? lu_->AsmLineOfSource(line, column) : 0;
}

int EditDebugger::GetBreakpointSlot(uint32_t asmLine)
{
    return lu_ ? lu_->GetBreakpointSlot(asmLine) : 0;
}

void EditDebugger::ToggleLuBreakpoint(uint32_t asmLine, uint32_t column, uint32_t line, int& slot)
{
    if (lu_)
        lu_->ToggleBreakpoint(asmLine, column, line, slot);
}

bool EditDebugger::NextLuBreakpoint(uint32_t& column, uint32_t& line)
{
    debugger::LuBreakpointPosition position;
    if (!lu_ || !lu_->NextBreakpoint(position))
        return false;
    column = position.column;
    line = position.line;
    return true;
}

std::string EditDebugger::LuSourcePath()
{
    if (!lu_ || lu_->LastPath().empty())
        return {};
    return std::filesystem::path(lu_->LastPath()).replace_extension(".Lu").string();
}

} // namespace editor

/*
 * Chooses the margin icon for a breakpoint, whatever the slot.
 */
#include "editor/edit_debugger.h"

#include "editor/margin_icons.h"

namespace editor {

int EditDebugger::BreakpointGlyph(int /*slot*/)
{
    return kIconBreakpoint;
}

} // namespace editor

/*
 * Hands the target's code records, breakpoint manager and ICE breakpoint target to the free
 * breakpoint functions.
 */
#include "target_access/debug_targets.h"

#include "breakpoints/breakpoint_marks.h"

namespace debugger {

void DebugTargets::RemoveAllBreakpoints()
{
    // Unqualified, the name would find this member.
    debugger::RemoveAllBreakpoints(target_.CodeRecords(), breakpoints_, iceBreakpoints_);
}

void DebugTargets::RevalidateBreakpoints()
{
    debugger::RevalidateBreakpoints(target_.CodeRecords(), breakpoints_, iceBreakpoints_);
}

} // namespace debugger

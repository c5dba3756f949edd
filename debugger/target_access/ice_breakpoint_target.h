// The ICE as the breakpoint manager's target: a line's breakpoint goes to a
// user breakpoint register at the line's first statement start.
#pragma once

#include "breakpoints/breakpoint_hosts.h"
#include "ice/ice_operations.h"
#include "target_access/target_program.h"

namespace debugger {

class IceBreakpointTarget : public BreakpointTarget {
public:
    IceBreakpointTarget(IceOperations& ice, TargetProgram& program) : ice_(ice), program_(program) {}

    // The ICE's user slot + 1 when it took it; 0 when the line has no
    // statement or no register is free.
    int PlaceBreakpointAtLine(int sourceFile, int line) override;
    // The first run of the line's records whose breakpoint the ICE had.
    void ClearBreakpointAtLine(int sourceFile, int line) override;
    void SuspendBreakpoints(bool on) override;
    bool HasStatementAtLine(int sourceFile, int line) override;
    bool CountsBreakHits() override { return true; }

private:
    // The line's first statement start, or -1.
    int32_t StatementOfLine(int sourceFile, int line);

    IceOperations& ice_;
    TargetProgram& program_;
};

} // namespace debugger

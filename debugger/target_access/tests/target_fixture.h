// The target access over the ICE operations on the stand-in, reading the
// demo program as the assembler built it.
#pragma once

#include "ice_fixture.h"
#include "target_access/code_patches.h"
#include "target_access/ice_breakpoint_target.h"
#include "target_access/target_access.h"

namespace debugger {

class TargetFixture : public IceFixture {
public:
    TargetFixture() { program.SetRunStarts([this] { access.IceRunStarts(); }); }

    AsmTargetProgram target{program.State()};
    TargetAccess access{run, sim, ice, target};
    CodePatches patches{run, ice, target, access};
};

} // namespace debugger

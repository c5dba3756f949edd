// The program's debugger as the name/value views read and edit it: its
// lists, the assembler's symbols, the target's values and the writes of
// edited values.
#pragma once

#include "ide/bars/program_debug_target.h"

#include "auto_view/name_value_source.h"

namespace shell {

class RunParts;

class ProgramNameValues : public views::NameValueSource, public ProgramDebugTarget {
public:
    explicit ProgramNameValues(RunParts& run) : ProgramDebugTarget(run), run_(run) {}

    bool SessionActive() override;
    debugger::DebugLists* Lists() override;
    assembler::AsmState* State() override;
    debugger::TargetValues& Values() override;
    views::DebugTarget& Target() override { return *this; }

private:
    RunParts& run_;
};

} // namespace shell

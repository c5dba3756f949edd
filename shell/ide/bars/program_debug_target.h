// The program's debugger as the debug views read and write the target:
// values by encoded address with their attribute words, written through
// the debugger, and whether a run holds the target.
#pragma once

#include "debug_target/debug_target.h"

namespace shell {

class RunParts;

class ProgramDebugTarget : public views::DebugTarget {
public:
    explicit ProgramDebugTarget(RunParts& run) : run_(run) {}

    bool Busy() const override;
    views::TargetValue ReadTargetValue(std::uint32_t address) override;
    bool WriteTargetValue(std::uint32_t address, std::uint32_t value) override;

private:
    RunParts& run_;
};

} // namespace shell

// The program's debugger as the name/value views read and edit it: its
// lists, the assembler's symbols, the target's values and the writes of
// edited values.
#pragma once

#include "auto_view/name_value_source.h"

namespace shell {

class RunParts;

class ProgramNameValues : public views::NameValueSource, public views::DebugTarget {
public:
    explicit ProgramNameValues(RunParts& run) : run_(run) {}

    bool SessionActive() override;
    debugger::DebugLists* Lists() override;
    assembler::AsmState* State() override;
    debugger::TargetValues& Values() override;
    views::DebugTarget& Target() override { return *this; }

    bool Busy() const override;
    views::TargetValue ReadTargetValue(std::uint32_t address) override;
    bool WriteTargetValue(std::uint32_t address, std::uint32_t value) override;

private:
    RunParts& run_;
};

} // namespace shell

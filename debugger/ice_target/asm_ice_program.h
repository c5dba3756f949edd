// What the ICE operations ask of the program, answered from the last build:
// its code words from the assembler's state, its labels, code records,
// statement lines and current position from the debugger's program image,
// and the Lu debug information.
#pragma once

#include "hosts/program_image.h"
#include "ice/ice_program.h"

#include <functional>

namespace assembler {
struct AsmState;
}

namespace debugger {

class AsmIceProgram : public IceProgram {
public:
    // `state` and `image` outlive the object; `leave` leaves debug mode.
    AsmIceProgram(assembler::AsmState& state, ProgramImage& image, std::function<void()> leave)
        : state_(state), image_(image), leave_(std::move(leave))
    {
    }

    std::vector<uint16_t> CodeImage() override;
    int32_t LabelAddress(std::string_view name) override { return image_.FindLabelAddress(name); }
    // In the file of the current position.
    int32_t StatementOfLine(uint32_t line) override;
    assembler::CodeRecord RecordAt(uint32_t address) override { return image_.RecordAt(static_cast<int32_t>(address)); }
    uint16_t CodeWord(uint32_t address) override;
    int32_t FindLine(int file, uint32_t line) override { return image_.FindLine(file, line); }
    void SetCurrentPosition(const assembler::CodeRecord& position) override { image_.SetCurrentPosition(position); }
    const LuDebugInfo* LuInfo() override { return luInfo_; }
    void LeaveDebugMode() override { leave_(); }
    void TargetRunStarts() override
    {
        if (runStarts_)
            runStarts_();
    }

    // The Lu debug information of the program (none: no Lu build is known)
    // and what a run or step start does to the target access.
    void SetLuInfo(const LuDebugInfo* luInfo) { luInfo_ = luInfo; }
    void SetRunStarts(std::function<void()> starts) { runStarts_ = std::move(starts); }

private:
    assembler::AsmState& state_;
    ProgramImage& image_;
    std::function<void()> leave_;
    const LuDebugInfo* luInfo_ = nullptr;
    std::function<void()> runStarts_;
};

} // namespace debugger

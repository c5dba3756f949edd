// The built program as the ICE operations read it, over the assembler's
// state: the ROM image, labels, code records and statement lines, where
// the target stands, the Lu debug information. Nothing builds while the
// debugger runs (a build waits while it is busy); the current position is
// written by the run thread and read by the GUI, hence its lock.
#pragma once

#include "ice/ice_program.h"

#include <functional>
#include <mutex>

namespace assembler {
struct AsmState;
class SimulatorMemory;
}

namespace debugger {

class AsmIceProgram : public IceProgram {
public:
    // Everything given outlives the object; `luInfo` may be null.
    AsmIceProgram(assembler::AsmState& state, assembler::SimulatorMemory& memory, const LuDebugInfo* luInfo)
        : state_(state), memory_(memory), luInfo_(luInfo)
    {
    }

    // What leaving debug mode and the start of a run or step do; the engine and the target access set them.
    void SetLeaveDebugMode(std::function<void()> leave) { leave_ = std::move(leave); }
    void SetRunStarts(std::function<void()> starts) { runStarts_ = std::move(starts); }

    std::vector<uint16_t> CodeImage() override;
    int32_t LabelAddress(std::string_view name) override;
    int32_t StatementOfLine(uint32_t line) override;
    assembler::CodeRecord RecordAt(uint32_t address) override;
    uint16_t CodeWord(uint32_t address) override;
    int32_t FindLine(int file, uint32_t line) override;
    void SetCurrentPosition(const assembler::CodeRecord& position) override;
    assembler::CodeRecord CurrentPosition() const;
    const LuDebugInfo* LuInfo() override { return luInfo_; }
    void LeaveDebugMode() override;
    void TargetRunStarts() override;

private:
    uint32_t WalkLimit() const;

    assembler::AsmState& state_;
    assembler::SimulatorMemory& memory_;
    const LuDebugInfo* luInfo_;
    std::function<void()> leave_;
    std::function<void()> runStarts_;
    mutable std::mutex positionLock_;
    assembler::CodeRecord position_;
};

} // namespace debugger

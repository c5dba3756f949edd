// The built program as the assembler's state holds it, for the debugger.
#pragma once

#include "hosts/program_image.h"

#include <mutex>

namespace assembler {
struct AsmState;
}

namespace debugger {

class AsmProgramImage : public ProgramImage {
public:
    // `state` outlives the object.
    explicit AsmProgramImage(assembler::AsmState& state) : state_(state) {}

    assembler::CodeRecord RecordAt(int32_t address) override;
    assembler::CodeRecord CurrentPosition() override;
    void SetCurrentPosition(const assembler::CodeRecord& position) override;
    int FindSourceFileIndex(std::string_view path) override;
    // Searches the code table from address 0 up to the last record the build wrote.
    int32_t FindLine(int file, uint32_t line) override;
    int32_t FindLabelAddress(std::string_view name) override;
    std::string ChipName() override;
    void MirrorDebugView(bool tablesReady, int32_t pc) override;

private:
    assembler::AsmState& state_;
    // The current position is written by the debugger's workers and read by the GUI.
    std::mutex positionLock_;
};

} // namespace debugger

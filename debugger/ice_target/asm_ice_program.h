// What the ICE operations ask of the program, answered from the last build:
// its code words from the assembler's state, its labels and statement lines
// from the debugger's program image.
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
    void LeaveDebugMode() override { leave_(); }

private:
    assembler::AsmState& state_;
    ProgramImage& image_;
    std::function<void()> leave_;
};

} // namespace debugger

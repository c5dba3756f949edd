// The built program as the target access reads and patches it: the code
// records the breakpoints walk, the code words, the chip's sizes and the
// host RAM image. The program's form reads the assembler's state.
#pragma once

#include "assembler/code_record.h"

#include <cstdint>
#include <span>

namespace assembler {
struct AsmState;
}

namespace debugger {

inline constexpr uint32_t kRamImageWords = 512;

class TargetProgram {
public:
    virtual ~TargetProgram() = default;
    // From address 0 up to the smaller of the record count and the code size.
    virtual std::span<assembler::CodeRecord> CodeRecords() = 0;
    virtual uint16_t ReadCodeWord(uint32_t address) = 0;
    virtual void WriteCodeWord(uint32_t address, uint16_t word) = 0;
    // Number of code words of the chip's ROM; of the assembler's code space.
    virtual uint32_t RomSize() = 0;
    virtual uint32_t CodeSize() = 0;
    // Cells of the chip's RAM.
    virtual uint32_t RamSize() = 0;
    // kRamImageWords words.
    virtual std::span<uint32_t> RamImage() = 0;
};

// Over the assembler's state and its memory arena; the state outlives it.
class AsmTargetProgram : public TargetProgram {
public:
    explicit AsmTargetProgram(assembler::AsmState& state) : state_(state) {}

    std::span<assembler::CodeRecord> CodeRecords() override;
    uint16_t ReadCodeWord(uint32_t address) override;
    void WriteCodeWord(uint32_t address, uint16_t word) override;
    uint32_t RomSize() override;
    uint32_t CodeSize() override;
    uint32_t RamSize() override;
    std::span<uint32_t> RamImage() override;

private:
    assembler::AsmState& state_;
};

} // namespace debugger

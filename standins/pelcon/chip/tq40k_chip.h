// The TQ40K sample chip as the stand-ins run it: code words, 8 pages of 16
// RAM nibbles, A, carry, the RAM page, three call levels and the program
// counter. Its instructions are decoded from the sample's encodings
// (samples/TQ40K.SYM); what each one does here is a test convention, not
// the behaviour of a real chip.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tq40k {

inline constexpr uint32_t kCodeWords = 0x40000;
inline constexpr uint32_t kRamCells = 128; // page * 16 + nibble
inline constexpr uint32_t kPcMask = 0xFFFFF; // five nibbles
inline constexpr int kCallLevels = 3;

enum class StepResult { kRan, kHalted };

class Tq40kChip {
public:
    Tq40kChip();

    // Program counter, A, carry, page and call levels 0; RAM cleared. Code stays.
    void Reset();
    // Addresses from kCodeWords on hold nothing: written words are dropped, read ones are 0.
    void WriteCode(uint32_t address, uint16_t word);
    uint16_t CodeWord(uint32_t address) const;

    // Executes the instruction at the program counter; HALT answers kHalted
    // with the program counter after it.
    StepResult Step();

    uint32_t Pc() const { return pc_; }
    void SetPc(uint32_t pc) { pc_ = pc & kPcMask; }
    uint8_t A() const { return a_; }
    void SetA(uint8_t value) { a_ = value & 0xF; }
    bool Carry() const { return carry_; }
    uint8_t Page() const { return page_; }
    // Cells outside the RAM read 0 and are not written.
    uint8_t Ram(uint32_t cell) const { return cell < kRamCells ? ram_[cell] : 0; }
    void SetRam(uint32_t cell, uint8_t value);
    // The return address kept by CALL1..CALL3 (level 1..3).
    uint32_t CallLevel(int level) const { return calls_[level - 1]; }

private:
    uint8_t& PageCell(uint32_t nibble) { return ram_[page_ * 16u + (nibble & 0xF)]; }
    void Add(uint8_t value, bool carryIn);
    void Subtract(uint8_t value, bool borrowIn);
    void JumpWhen(bool taken, uint32_t target);
    // The one-word operations in 0x050..0x07F.
    StepResult StepControl(uint16_t word);
    void StepRamOrImmediate(uint16_t word);
    void StepSecondWordOperand(uint16_t first, uint16_t second);

    std::vector<uint16_t> code_;
    std::array<uint8_t, kRamCells> ram_{};
    std::array<uint32_t, kCallLevels> calls_{};
    uint32_t pc_ = 0;
    uint8_t a_ = 0;
    bool carry_ = false;
    uint8_t page_ = 0;
};

} // namespace tq40k

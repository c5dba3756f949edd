/*
 * Executes one instruction per call of Step over the code words, RAM nibbles and registers held in
 * the object. Step cuts the word at the program counter and the next one to ten bits, selects by
 * bits 4-9, and finishes the operation itself or passes it to StepControl, StepRamOrImmediate or
 * StepSecondWordOperand. Whoever finishes an operation also moves the program counter: by one
 * word, by two, or to a target. A and the RAM cells stay within 0-15, since each write masks its
 * value or combines nibbles.
 */
#include "tq40k_chip.h"

namespace tq40k {
namespace {

constexpr uint16_t kWordMask = 0x3FF; // bits 10-13 are the segment

// First words, by their group (bits 4-9).
enum : uint16_t {
    kCallsEnd = 0x040,      // 0x000 JMP, 0x010-0x030 CALL1-CALL3
    // Equal to kCallsEnd because that bound is exclusive: the first word past the calls is already
    // a MOV A.
    kMovAImmediate = 0x040,
    kReturn1Group = 0x050,  // RET1 and the other one-word operations
    kReturn2Group = 0x060,
    kReturn3Group = 0x070,
    kCompareRam = 0x100,    // 0x100-0x1FF CAJE RAM
    kCompareConst = 0x200,  // 0x200-0x2FF CAJE #
    kCarryForms = 0x300,    // ADC, SBC, SUB #
    kImmediateForms = 0x320,
    kMovRamImmediate = 0x330,
    kPlayMelody = 0x360,
    kJumpNoCarry = 0x370,
    kPlay = 0x3C0,
    kPlay1 = 0x3D0,
    kPlay2 = 0x3E0,
    kJumpCarry = 0x3F0,
};

} // namespace

Tq40kChip::Tq40kChip() : code_(kCodeWords, 0) {}

void Tq40kChip::Reset()
{
    ram_.fill(0);
    calls_.fill(0);
    pc_ = 0;
    a_ = 0;
    carry_ = false;
    page_ = 0;
}

void Tq40kChip::WriteCode(uint32_t address, uint16_t word)
{
    if (address < kCodeWords)
        code_[address] = word;
}

// The program counter can reach 0xFFFFF, well past the code words. The 0 read out there decodes in
// Step as a jump to address 0.
uint16_t Tq40kChip::CodeWord(uint32_t address) const
{
    return address < kCodeWords ? code_[address] : 0;
}

void Tq40kChip::SetRam(uint32_t cell, uint8_t value)
{
    if (cell < kRamCells)
        ram_[cell] = value & 0xF;
}

// The sum is kept wider than a nibble so that the overflow shows: 9 + 8 gives 17, which leaves 1
// in A and sets carry.
void Tq40kChip::Add(uint8_t value, bool carryIn)
{
    const unsigned sum = a_ + (value & 0xFu) + (carryIn ? 1u : 0u);
    a_ = sum & 0xF;
    carry_ = sum > 0xF;
}

// Carry serves as the borrow. The signed difference makes it visible: 3 - 5 gives -2, which leaves
// 14 in A and sets carry.
void Tq40kChip::Subtract(uint8_t value, bool borrowIn)
{
    const int difference = int(a_) - int(value & 0xF) - (borrowIn ? 1 : 0);
    a_ = static_cast<uint8_t>(difference & 0xF);
    carry_ = difference < 0;
}

void Tq40kChip::JumpWhen(bool taken, uint32_t target)
{
    pc_ = taken ? target : (pc_ + 2) & kPcMask;
}

StepResult Tq40kChip::Step()
{
    const uint16_t first = CodeWord(pc_) & kWordMask;
    const uint16_t second = CodeWord((pc_ + 1) & kPcMask) & kWordMask;
    // The low nibble of the first word supplies bits 10-13 and the second word bits 0-9: 0x012
    // followed by 0x034 gives 0x834.
    const uint32_t target = uint32_t(first & 0xF) << 10 | second;
    const uint8_t field = (first >> 4) & 0xF;
    if (first < kCallsEnd) {
        // Level 0 is a plain jump and saves nothing. CALL1 to CALL3 each own one slot, so a second
        // call at the same level overwrites the first return address.
        if (const int level = first >> 4)
            calls_[level - 1] = (pc_ + 2) & kPcMask;
        pc_ = target;
        return StepResult::kRan;
    }
    if (first >= kCompareRam && first < kCompareConst) {
        JumpWhen(a_ == PageCell(field), target);
        return StepResult::kRan;
    }
    if (first >= kCompareConst && first < kCarryForms) {
        JumpWhen(a_ == field, target);
        return StepResult::kRan;
    }
    switch (first & 0x3F0) {
    case kMovAImmediate:
        a_ = first & 0xF;
        break;
    case kReturn1Group:
    case kReturn2Group:
    case kReturn3Group:
        // StepControl has already moved the program counter, so this must not fall through to the
        // advance after the switch.
        return StepControl(first);
    case kCarryForms:
    case kImmediateForms:
        StepSecondWordOperand(first, second);
        return StepResult::kRan;
    case kMovRamImmediate:
        PageCell(first) = second & 0xF;
        pc_ = (pc_ + 2) & kPcMask;
        return StepResult::kRan;
    case kPlayMelody:
    case kPlay:
    case kPlay1:
    case kPlay2:
        pc_ = (pc_ + 2) & kPcMask; // no voice is played
        return StepResult::kRan;
    case kJumpNoCarry:
        JumpWhen(!carry_, target);
        return StepResult::kRan;
    case kJumpCarry:
        JumpWhen(carry_, target);
        return StepResult::kRan;
    default:
        StepRamOrImmediate(first);
        return StepResult::kRan;
    }
    pc_ = (pc_ + 1) & kPcMask;
    return StepResult::kRan;
}

StepResult Tq40kChip::StepControl(uint16_t word)
{
    switch (word) {
    case 0x050: // RET1
    case 0x052: // RET
    case 0x053: // RETI
        // A return leaves its slot unchanged; with no call since a reset the slot holds 0, and
        // execution goes on at address 0.
        pc_ = calls_[0];
        return StepResult::kRan;
    case 0x060: // RET2
        pc_ = calls_[1];
        return StepResult::kRan;
    case 0x070: // RET3
        pc_ = calls_[2];
        return StepResult::kRan;
    case 0x054: // INCA
        Add(1, false);
        break;
    case 0x055: // DECA
        Subtract(1, false);
        break;
    case 0x056: // HALT
        pc_ = (pc_ + 1) & kPcMask;
        return StepResult::kHalted;
    case 0x057: // DA
        // With A at 13 the result is 3 with carry. With A at 2 and carry set (9 + 9), Add gives 8
        // and clears carry, so carry has to be set again afterwards.
        if (a_ > 9 || carry_) {
            Add(6, false);
            carry_ = true;
        }
        break;
    case 0x062: // CLRC
        carry_ = false;
        break;
    case 0x063: // SETC
        carry_ = true;
        break;
    default:
        if (word >= 0x058 && word <= 0x05F) // PAGE0-PAGE7
            page_ = word & 7;
        break; // NOP, STOPV and unused words
    }
    pc_ = (pc_ + 1) & kPcMask;
    return StepResult::kRan;
}

void Tq40kChip::StepRamOrImmediate(uint16_t word)
{
    const uint8_t operand = word & 0xF;
    // A reference, so the cases can write the cell in place. It is bound for immediate operands
    // too, which is harmless because the page and nibble stay inside the RAM.
    uint8_t& cell = PageCell(operand);
    switch (word & 0x3F0) {
    case 0x080: a_ &= cell; break;          // AND A RAM
    case 0x090: a_ ^= cell; break;          // XOR A RAM
    case 0x0A0: a_ |= operand; break;       // OR A #
    case 0x0B0: a_ &= operand; break;       // AND A #
    case 0x0C0: a_ ^= operand; break;       // XOR A #
    case 0x0D0: Add(cell, false); break;    // ADD A RAM
    case 0x0E0: Add(operand, false); break; // ADD A #
    case 0x0F0: Subtract(cell, false); break; // SUB A RAM
    case 0x380: a_ = cell; break;           // MOV A RAM
    case 0x390: cell = a_; break;           // MOV RAM A
    case 0x3A0: a_ |= cell; break;          // OR A RAM
    default: break;                         // unused words do nothing
    }
    pc_ = (pc_ + 1) & kPcMask;
}

void Tq40kChip::StepSecondWordOperand(uint16_t first, uint16_t second)
{
    const uint8_t value = second & 0xF;
    switch (first) {
    case 0x300: Add(PageCell(value), carry_); break;      // ADC A RAM
    case 0x301: Subtract(PageCell(value), carry_); break; // SBC A RAM
    case 0x302: Subtract(value, false); break;            // SUB A #
    // The second word carries both parts: 0x035 puts 5 into cell 3 of the current page.
    case 0x320: PageCell(second >> 4) = value; break;     // MOV RAM #
    case 0x321: a_ = value; break;                        // MOV A with an equate
    case 0x322: a_ &= value; break;
    case 0x323: a_ |= value; break;
    case 0x324: a_ ^= value; break;
    case 0x325: Add(value, false); break;
    default: break;
    }
    pc_ = (pc_ + 2) & kPcMask;
}

} // namespace tq40k

// Finding a parallel port and telling its mode from how its registers answer.
#include "parallel_port/lpt_ice.h"

namespace debugger {
namespace {

constexpr std::uint16_t kCandidateBases[] = {0x378, 0x278, 0x3BC};
constexpr std::uint16_t kBaseWithoutEpp = 0x3BC;
constexpr std::uint8_t kControlOutput = 4;
constexpr std::uint8_t kControlInput = 0x24;
constexpr std::uint8_t kControlDirectionBit = 0x20;

} // namespace

LptIce::LptIce(LptPortIo& port) : LptIce(port, BoardHooks{}) {}

LptIce::LptIce(LptPortIo& port, BoardHooks hooks) : hooks_(std::move(hooks))
{
    // The port is borrowed, not owned, and must outlive this object.
    record_.port = &port;
}

int LptIce::DetectLptPort()
{
    // Zero stands for "not found" and replaces the record's default base; it stays if no candidate
    // answers.
    record_.portBase = 0;
    for (std::uint16_t base : kCandidateBases) {
        if (ProbeLptPort(base) != kLptNone) {
            record_.portBase = base;
            break;
        }
    }
    if (record_.portBase == 0)
        return 0; // no port: nothing of the machine is touched further
    const std::uint16_t control = Registers().Control();
    Out(control, static_cast<std::uint8_t>(In(control) & ~kControlDirectionBit));
    return 1;
}

// Writes the value to the EPP data register and reads it back, clearing the
// EPP time-out before and after the read.
bool LptIce::ClearsEppTimeoutAndReads(std::uint16_t base, std::uint8_t value)
{
    const LptRegisters registers{base};
    const auto clearTimeout = [&] {
        In(registers.Status());
        // Chips differ in how the time-out, status bit 0, is cleared: by a read, by writing 1 or
        // by writing 0. The sequence does all three.
        Out(registers.Status(), 0x81);
        Out(registers.Status(), 0x80);
        In(registers.Status());
    };
    Out(registers.EppData(), value);
    clearTimeout();
    const std::uint8_t read = In(registers.EppData());
    clearTimeout();
    return read == value;
}

int LptIce::ProbeLptPort(std::uint16_t base)
{
    const LptRegisters registers{base};
    const std::uint8_t extended = In(registers.ExtendedControl());
    if ((extended & 3) == 1) {
        // After the XOR, bit 1 is set exactly when the register reads it as 0. Reading back 4, for
        // example, gives 0x0F, which passes the test below.
        std::uint8_t control = In(registers.Control()) ^ 0x0B;
        if ((control & 2) == 0) {
            Out(registers.Control(), kControlOutput);
            control = In(registers.Control()) ^ 0x0B;
        }
        if (control & 2) {
            Out(registers.ExtendedControl(), 0x34);
            // Bit 0, FIFO empty, is read-only in a real ECP register, so 0x34 comes back as 0x35;
            // a plain latch would return 0x34 and gets its old value back below.
            if (In(registers.ExtendedControl()) == 0x35)
                return kLptEcp;
            Out(registers.ExtendedControl(), extended);
        }
    }
    // Complementary patterns exercise each data bit as both 0 and 1, so a stuck line or a constant
    // 0xFF fails.
    if (base != kBaseWithoutEpp && ClearsEppTimeoutAndReads(base, 0x55) && ClearsEppTimeoutAndReads(base, 0xAA)) {
        Out(registers.EppData(), 0xFF);
        return kLptEpp;
    }
    const auto dataReadsBack = [&] {
        for (std::uint8_t value : {std::uint8_t{0x55}, std::uint8_t{0xAA}}) {
            Out(registers.Data(), value);
            if (In(registers.Data()) != value)
                return false;
        }
        return true;
    };
    Out(registers.Control(), kControlOutput);
    if (!dataReadsBack())
        return kLptNone;
    // With the direction bit set, a bidirectional port stops driving its data lines and the
    // patterns no longer read back. A port that still echoes them ignores the bit and counts as
    // standard.
    Out(registers.Control(), kControlInput);
    const bool stillReadsBack = dataReadsBack();
    Out(registers.Control(), kControlOutput);
    return stillReadsBack ? kLptStandard : kLptBidirectional;
}

} // namespace debugger

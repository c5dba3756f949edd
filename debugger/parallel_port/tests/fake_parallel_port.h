// A simulated PC with parallel ports at chosen bases, and an emulator board
// on one of them that answers JTAG scans: enough of both for the interface's
// tests. Registers of an absent port read 0xFF (a floating bus).
#pragma once

#include "parallel_port/lpt_port_io.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace debugger::testing {

// A JTAG test access port with a 5-bit instruction register, the IDCODE
// register (instruction 9) and a 1-bit bypass register for any other.
class FakeJtagBoard {
public:
    std::uint32_t irCapture = 0b00001;
    std::uint32_t idcode = 0x0610093;
    // Status bits 4..6 read the inverse of these data bits.
    std::array<int, 3> statusWiring{4, 3, 4};
    bool initOrDoneHigh = false; // status bit 3
    std::vector<std::uint32_t> instructions; // every instruction updated
    std::vector<std::uint8_t> clockedData;    // the data byte at each rising clock
    std::uint32_t updatedData = 0;            // the data register at its last update

    void Clock(bool tckHigh, std::uint8_t data);
    std::uint8_t Status(std::uint8_t data) const;

private:
    enum State { kReset, kIdle, kSelectDr, kCaptureDr, kShiftDr, kExit1Dr, kPauseDr, kExit2Dr, kUpdateDr,
                 kSelectIr, kCaptureIr, kShiftIr, kExit1Ir, kPauseIr, kExit2Ir, kUpdateIr };
    static State Next(State state, bool tms);
    void Rise(bool tms, bool tdi);

    State state_ = kReset;
    bool tck_ = false;
    std::uint32_t ir_ = 9;
    std::uint32_t irShift_ = 0;
    std::uint32_t drShift_ = 0;
    std::uint32_t drLength_ = 32;
    bool tdo_ = false;
};

class FakeParallelPort : public LptPortIo {
public:
    struct PortKind {
        bool ecp = false;
        bool epp = false;
        bool bidirectional = true; // the data register stops reading back in input direction
    };

    void AddPort(std::uint16_t base, PortKind kind) { ports_[base] = Port{kind}; }
    void AttachBoard(std::uint16_t base, FakeJtagBoard& board) { ports_.at(base).board = &board; }

    std::uint8_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint8_t value) override;

    std::vector<std::uint16_t> accessed; // every address read or written
    std::uint8_t Control(std::uint16_t base) const { return ports_.at(base).control; }

private:
    struct Port {
        PortKind kind;
        std::uint8_t data = 0;
        std::uint8_t control = 0x0C;
        std::uint8_t epp = 0;
        std::uint8_t extended = 0x15;
        FakeJtagBoard* board = nullptr;
    };
    // The port and the register offset of an address.
    std::optional<std::pair<Port*, std::uint16_t>> Find(std::uint16_t address);

    std::map<std::uint16_t, Port> ports_;
};

} // namespace debugger::testing

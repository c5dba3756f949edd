/*
 * Simulates parallel ports, optionally with a JTAG board attached, and logs each address accessed.
 * A write to the control register clocks the board with the data byte last stored, so data must be
 * written before control. The board moves its state machine on rising clock edges and updates its
 * serial answer on falling ones; reading the status register combines that answer with the current
 * data lines.
 */
#include "fake_parallel_port.h"

namespace debugger::testing {

// Five clocks with tms high reach kReset from any state; from kShiftDr the path is exit, update,
// select DR, select IR, reset.
FakeJtagBoard::State FakeJtagBoard::Next(State state, bool tms)
{
    switch (state) {
    case kReset: return tms ? kReset : kIdle;
    case kIdle: return tms ? kSelectDr : kIdle;
    case kSelectDr: return tms ? kSelectIr : kCaptureDr;
    case kCaptureDr: return tms ? kExit1Dr : kShiftDr;
    case kShiftDr: return tms ? kExit1Dr : kShiftDr;
    case kExit1Dr: return tms ? kUpdateDr : kPauseDr;
    case kPauseDr: return tms ? kExit2Dr : kPauseDr;
    case kExit2Dr: return tms ? kUpdateDr : kShiftDr;
    case kUpdateDr: return tms ? kSelectDr : kIdle;
    case kSelectIr: return tms ? kReset : kCaptureIr;
    case kCaptureIr: return tms ? kExit1Ir : kShiftIr;
    case kShiftIr: return tms ? kExit1Ir : kShiftIr;
    case kExit1Ir: return tms ? kUpdateIr : kPauseIr;
    case kPauseIr: return tms ? kExit2Ir : kPauseIr;
    case kExit2Ir: return tms ? kUpdateIr : kShiftIr;
    case kUpdateIr: return tms ? kSelectDr : kIdle;
    }
    return kReset;
}

void FakeJtagBoard::Rise(bool tms, bool tdi)
{
    // Acts on the state before the edge and moves afterwards, so the last bit of a scan, clocked
    // with tms high, is still shifted in.
    switch (state_) {
    case kReset:
        ir_ = 9; // IDCODE after a reset
        break;
    case kCaptureIr:
        irShift_ = irCapture;
        break;
    case kShiftIr:
        irShift_ = (irShift_ >> 1) | (std::uint32_t(tdi) << 4);
        // The register is five bits long: a new bit enters at bit 4, and after five shifts the
        // first one sent is bit 0.
        break;
    case kUpdateIr:
        ir_ = irShift_ & 0x1F;
        instructions.push_back(ir_);
        break;
    case kCaptureDr:
        // Instructions other than 9 select a one-bit register that starts at 0 and returns the
        // input one clock later.
        drLength_ = ir_ == 9 ? 32 : 1;
        drShift_ = ir_ == 9 ? idcode : 0;
        break;
    case kShiftDr:
        drShift_ = (drShift_ >> 1) | (drLength_ == 32 ? std::uint32_t(tdi) << 31 : std::uint32_t(tdi));
        break;
    case kUpdateDr:
        updatedData = drShift_;
        break;
    default:
        break;
    }
    state_ = Next(state_, tms);
}

void FakeJtagBoard::Clock(bool tckHigh, std::uint8_t data)
{
    // Only a change of level counts, so writing the same clock level twice does nothing.
    if (tckHigh && !tck_) {
        clockedData.push_back(data);
        Rise((data & 1) == 0, (data & 2) == 0); // both lines arrive inverted
    } else if (!tckHigh && tck_) {
        // The answer is latched on the fall and survives the next rise, so LptShiftData, which
        // reads status after the rise, still gets the bit just shifted out.
        if (state_ == kShiftIr)
            tdo_ = irShift_ & 1;
        else if (state_ == kShiftDr)
            tdo_ = drShift_ & 1;
    }
    tck_ = tckHigh;
}

std::uint8_t FakeJtagBoard::Status(std::uint8_t data) const
{
    std::uint8_t status = tdo_ ? 0 : 0x80;
    for (int k = 0; k < 3; ++k) {
        // A low data line sets its status bit: if statusWiring[0] is 0, data 0x7E sets bit 4.
        if ((data & (1 << statusWiring[k])) == 0)
            status |= static_cast<std::uint8_t>(0x10 << k);
    }
    if (initOrDoneHigh)
        status |= 0x08;
    return status;
}

std::optional<std::pair<FakeParallelPort::Port*, std::uint16_t>> FakeParallelPort::Find(std::uint16_t address)
{
    for (auto& [base, port] : ports_) {
        // The signed offset keeps an address below the base negative instead of wrapping it into
        // range.
        const int offset = address - base;
        if ((offset >= 0 && offset <= 3) || offset == 0x402)
            return std::make_pair(&port, static_cast<std::uint16_t>(offset));
    }
    return std::nullopt;
}

std::uint8_t FakeParallelPort::In(std::uint16_t address)
{
    accessed.push_back(address);
    const auto found = Find(address);
    if (!found)
        return 0xFF;
    Port& port = *found->first;
    switch (found->second) {
    case 0:
        // A bidirectional port switched to input shows undriven lines instead of its latch, which
        // is how ProbeLptPort tells it from a standard one.
        return (port.control & 0x20) && port.kind.bidirectional ? 0xFF : port.data;
    case 1:
        return port.board ? port.board->Status(port.data) : 0x7F;
    case 2:
        return port.control;
    case 3:
        return port.kind.epp ? port.epp : 0xFF;
    default:
        return port.kind.ecp ? port.extended : 0xFF;
    }
}

void FakeParallelPort::Out(std::uint16_t address, std::uint8_t value)
{
    accessed.push_back(address);
    const auto found = Find(address);
    if (!found)
        return;
    Port& port = *found->first;
    switch (found->second) {
    case 0:
        port.data = value;
        break;
    case 2:
        port.control = value;
        if (port.board)
            port.board->Clock((value & 4) == 0, port.data); // the clock line is inverted on the board
        break;
    case 3:
        port.epp = value;
        break;
    case 0x402:
        // Bit 0 keeps its state whatever is written: with it set, writing 0x34 reads back as 0x35,
        // the answer ProbeLptPort takes for ECP.
        port.extended = static_cast<std::uint8_t>(value | (port.extended & 1));
        break;
    default:
        break;
    }
}

} // namespace debugger::testing

// The interface of the older in-circuit emulator on a PC parallel port:
// finding the port and its mode, JTAG scans through the port's lines,
// recognising the board, configuring its FPGA and pin diagnostics. Nothing
// in the program uses it (the debugger talks to the USB ICE); it is kept
// whole so that a port backend can drive it.
#pragma once

#include "parallel_port/emulator_profile.h"
#include "parallel_port/lpt_port_io.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <span>
#include <vector>

namespace debugger {

enum LptPortMode : int { kLptNone = 0, kLptEcp = 1, kLptEpp = 2, kLptStandard = 3, kLptBidirectional = 4 };

inline constexpr std::uint32_t kIceInterfaceUsb = 4;

// The ICE interface record: which interface is in use and how it reaches
// its port.
struct IceInterfaceRecord {
    std::uint32_t interfaceType = kIceInterfaceUsb;
    std::uint16_t portBase = 0x378;
    LptPortIo* port = nullptr;
    LptPortIo* secondPort = nullptr;
    std::function<void()> delayHook = [] {};
};

// The bits of a scan: 32 to a word, least significant first.
struct LptShiftState {
    std::uint32_t bitCount = 0;
    std::uint32_t pattern = 0; // control sequences
    std::vector<std::uint32_t> send;
    std::vector<std::uint32_t> receive;

    // `count` bits to send from `value` (and zeros beyond 32 bits).
    void Load(std::uint32_t count, std::uint32_t value);
};

class LptIce {
public:
    // Hooks of the board that this system answers as fixed: the board is
    // ready for any profile, and the INIT line never rises for a bitstream.
    struct BoardHooks {
        std::function<bool(std::uint32_t readinessWord)> boardReady = [](std::uint32_t) { return true; };
        std::function<bool()> initLineHigh = [] { return false; };
    };

    explicit LptIce(LptPortIo& port);
    LptIce(LptPortIo& port, BoardHooks hooks);

    IceInterfaceRecord& Record() { return record_; }
    LptShiftState& Shift() { return shift_; }

    int DetectLptPort();
    int ProbeLptPort(std::uint16_t base);

    void LptShiftControl(std::uint32_t count, std::uint32_t pattern);
    void LptScanInstruction();
    void LptScanData();
    void LptShiftData();

    // The index of the matching profile in the list (ended by mode 0), -1
    // when none matches.
    int IdentifyEmulatorBoard(std::span<const EmulatorProfile> profiles);
    bool LptConfigureFpga(const EmulatorProfile& profile);

    void LptResetBoard();
    void LptIdleBoard();
    void LptDelay(std::uint32_t microseconds);

    // Diagnostics: each drives levels and asks the user about chip pins.
    std::uint32_t LptTestStatusLines();
    void LptCheckMuxPins();
    void LptCheckU4Pins();
    void LptCheckLatchPins();
    void LptCheckU5Pins();

    std::uint32_t VariantFlags() const { return variantFlags_; }
    std::uint32_t LastStatusResult() const { return lastStatusResult_; }

private:
    LptRegisters Registers() const { return {record_.portBase}; }
    std::uint8_t In(std::uint16_t port) { return record_.port->In(port); }
    void Out(std::uint16_t port, std::uint8_t value) { record_.port->Out(port, value); }
    void PulseClock();
    bool ClearsEppTimeoutAndReads(std::uint16_t base, std::uint8_t value);
    bool BoardAnswersReady();
    // The profile's bit file once the board answers ready; nothing (and the
    // failure told) otherwise.
    std::optional<std::string> ReadyBitFile(const EmulatorProfile& profile);
    void ClockOutByte(std::uint8_t byte, bool mostSignificantFirst);
    void AskPinLevels(std::uint16_t port, std::uint8_t low, const char* lowText, std::uint8_t high,
                      const char* highText);
    bool ConfigureFromDecimalText(const EmulatorProfile& profile);
    bool ConfigureFromBitstream(const EmulatorProfile& profile);

    IceInterfaceRecord record_;
    LptShiftState shift_;
    BoardHooks hooks_;
    std::uint32_t variantFlags_ = 0;
    std::uint32_t lastStatusResult_ = 0;
};

} // namespace debugger

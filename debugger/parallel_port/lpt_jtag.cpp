// JTAG scans through the parallel port's lines: data bit 0 carries the mode
// select (inverted), data bit 1 the serial data to the board (inverted),
// control bit 2 the clock; the board answers on status bit 7 (inverted).
#include "parallel_port/lpt_ice.h"

#include "paths/app_message.h"

#include <algorithm>

namespace debugger {
namespace {

constexpr std::uint8_t kStatusSerialAnswer = 0x80;
constexpr std::uint32_t kTapResetBits = 16;

// Data bytes: the mode-select line alone, or serial data with the mode
// select high (shifting) or low (the last bit, leaving the shift state).
std::uint8_t ModeSelectByte(std::uint32_t bit) { return static_cast<std::uint8_t>(0xFE | (~bit & 1)); }
std::uint8_t SerialByte(std::uint32_t bit, bool modeSelectHigh)
{
    return static_cast<std::uint8_t>((modeSelectHigh ? 0xFD : 0xFC) | ((~bit & 1) << 1));
}

} // namespace

void LptShiftState::Load(std::uint32_t count, std::uint32_t value)
{
    bitCount = count;
    const size_t words = std::max<size_t>(1, (count + 31) / 32);
    send.assign(words, 0);
    receive.assign(words, 0);
    send[0] = value;
}

void LptIce::PulseClock()
{
    Out(Registers().Control(), 4);
    Out(Registers().Control(), 0);
}

void LptIce::LptShiftControl(std::uint32_t count, std::uint32_t pattern)
{
    shift_.pattern = pattern;
    for (std::uint32_t i = 0; i < count; ++i) {
        Out(Registers().Data(), ModeSelectByte(pattern >> i));
        PulseClock();
    }
}

void LptIce::LptScanInstruction()
{
    LptShiftControl(5, 6); // idle, select DR, select IR, capture IR, shift IR
    LptShiftData();
    LptShiftControl(2, 1); // update IR, idle
}

void LptIce::LptScanData()
{
    LptShiftControl(4, 2); // idle, select DR, capture DR, shift DR
    LptShiftData();
    LptShiftControl(2, 1);
}

void LptIce::LptShiftData()
{
    const std::uint32_t count = shift_.bitCount;
    if (count == 0 || shift_.send.size() * 32 < count)
        return;
    shift_.receive.assign(shift_.send.size(), 0);
    std::vector<std::uint32_t> sending = shift_.send;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t& out = sending[i / 32];
        std::uint32_t& in = shift_.receive[i / 32];
        Out(Registers().Data(), SerialByte(out, i + 1 < count));
        PulseClock();
        out >>= 1;
        in >>= 1;
        if ((In(Registers().Status()) & kStatusSerialAnswer) == 0)
            in |= 0x80000000u;
    }
    // The bits of a last partial word come down to its least significant end.
    if (const std::uint32_t rest = count % 32)
        shift_.receive.back() >>= 32 - rest;
}

int LptIce::IdentifyEmulatorBoard(std::span<const EmulatorProfile> profiles)
{
    for (size_t index = 0; index < profiles.size() && profiles[index].configMode != kFpgaListEnd; ++index) {
        const EmulatorProfile& profile = profiles[index];
        if (!hooks_.boardReady(profile.readinessWord))
            continue;
        const std::vector<std::uint32_t>& results = profile.statusResults;
        if (!results.empty() && std::find(results.begin(), results.end(), lastStatusResult_) == results.end())
            continue;
        variantFlags_ = profile.variantFlags;
        LptShiftControl(kTapResetBits, 0xFFFF);
        shift_.Load(profile.instructionLength, profile.firstInstruction);
        LptScanInstruction();
        const std::uint32_t capture = shift_.receive[0];
        if ((capture & profile.captureMask) != profile.expectedCapture) {
            shell::AppMessageBox("Error JTAG value !!!");
            return -1;
        }
        if (profile.configMode == kFpgaBitstream && (capture & 4))
            return static_cast<int>(index);
        shift_.Load(profile.instructionLength, profile.idcodeInstruction);
        LptScanInstruction();
        shift_.Load(profile.dataLength, 0);
        LptScanData();
        if ((shift_.receive[0] & profile.idcodeMask) != profile.expectedIdcode) {
            shell::AppMessageBox("Error JTAG value !!!");
            return -1;
        }
        return static_cast<int>(index);
    }
    return -1;
}

} // namespace debugger

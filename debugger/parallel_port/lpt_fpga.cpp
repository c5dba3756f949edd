// Configuring the emulator board's FPGA through the port, and the board's
// reset, idle and delay.
#include "parallel_port/lpt_ice.h"

#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "paths/program_paths.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <optional>
#include <string>

namespace debugger {
namespace {

constexpr std::uint8_t kStatusInitOrDone = 0x08;
constexpr size_t kMaxBitstreamBytes = 0x20000;

void ShowNotReady() { shell::AppMessageBox("Config FPGA not success (at PROG & INIT)!!!"); }
void ShowNotConfigured() { shell::AppMessageBox("Config FPGA not success (at D0 & CLK) !!!"); }

} // namespace

// The INIT line, read as status bit 3 with control 0x0C: clear when ready.
bool LptIce::BoardAnswersReady()
{
    // 0x0C only adds bit 3 to the 4 written afterwards. Bit 2, the clock line, is set in both.
    Out(Registers().Control(), 0x0C);
    const bool ready = (In(Registers().Status()) & kStatusInitOrDone) == 0;
    Out(Registers().Control(), 4);
    return ready;
}

std::optional<std::string> LptIce::ReadyBitFile(const EmulatorProfile& profile)
{
    // Readiness comes first, so no file is opened for a board that does not answer. Each failure
    // shows its own message here, and callers just return false.
    if (!BoardAnswersReady()) {
        ShowNotReady();
        return std::nullopt;
    }
    const std::string path = shell::GetBitFilePath(profile.bitstreamFile);
    std::optional<std::string> bytes = platform::ReadRegularFile(platform::ResolveUserPath(path));
    if (!bytes)
        shell::AppMessageBox("File " + path + " can't open !!!", platform::kMsgIconQuestion);
    return bytes;
}

// Data bit 0 is set before PulseClock, so it is steady across the clock change. For byte 0x01, the
// 1 goes out first when mostSignificantFirst is false and last when it is true.
void LptIce::ClockOutByte(std::uint8_t byte, bool mostSignificantFirst)
{
    for (int i = 0; i < 8; ++i) {
        const int bit = mostSignificantFirst ? 7 - i : i;
        Out(Registers().Data(), static_cast<std::uint8_t>((byte >> bit) & 1));
        PulseClock();
    }
}

bool LptIce::LptConfigureFpga(const EmulatorProfile& profile)
{
    switch (profile.configMode) {
    case kFpgaDecimalText: return ConfigureFromDecimalText(profile);
    case kFpgaBitstream: return ConfigureFromBitstream(profile);
    default: return false;
    }
}

bool LptIce::ConfigureFromDecimalText(const EmulatorProfile& profile)
{
    const std::optional<std::string> text = ReadyBitFile(profile);
    if (!text)
        return false;
    // Values "%d," one after another, up to the first that is no number.
    const char* at = text->data();
    const char* const end = at + text->size();
    for (;;) {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n'))
            ++at;
        int value = 0;
        // from_chars skips no white space, hence the loop above. It also fails on a value outside
        // int, which ends the list like any other non-number.
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc())
            break;
        // Only the low eight bits go out, so 256 is sent as 0.
        ClockOutByte(static_cast<std::uint8_t>(value), false);
        at = next;
        // The comma must follow the digits directly: "1,2 ,3" sends 1 and 2 and stops. How the
        // list ended does not matter; the board's answer below decides success.
        if (at == end || *at != ',')
            break;
        ++at;
    }
    if (!BoardAnswersReady()) {
        ShowNotConfigured();
        return false;
    }
    return true;
}

bool LptIce::ConfigureFromBitstream(const EmulatorProfile& profile)
{
    const std::optional<std::string> bytes = ReadyBitFile(profile);
    if (!bytes)
        return false;
    // A .BIT file carries a header before the bitstream, which starts at the first 0xFF.
    const bool bitFile = shell::HasExtension(profile.bitstreamFile, {".BIT"});
    size_t start = 0;
    // Without a 0xFF, find gives npos; clamping it to the size makes count 0 instead of letting
    // the subtraction below wrap.
    if (bitFile)
        start = std::min(bytes->find('\xFF'), bytes->size());
    if (!hooks_.initLineHigh()) {
        shell::AppMessageBox("INIT -> PS3 always low !!!");
        return false;
    }
    // Bytes beyond the maximum are dropped without a message.
    const size_t count = std::min(bytes->size() - start, kMaxBitstreamBytes);
    for (size_t i = 0; i < count; ++i)
        ClockOutByte(static_cast<std::uint8_t>((*bytes)[start + i]), bitFile);
    // Here the bit must be set, the opposite sense to BoardAnswersReady. After at least one byte,
    // control is still 0, as PulseClock left it.
    if ((In(Registers().Status()) & kStatusInitOrDone) == 0) {
        ShowNotConfigured();
        return false;
    }
    return true;
}

// Bit 2 stays set in all five control values, so the sequence moves the other control lines
// without pulsing the clock.
void LptIce::LptResetBoard()
{
    Out(Registers().Control(), 0x0D);
    Out(Registers().Control(), 0x0C);
    Out(Registers().Data(), 0x40);
    for (std::uint8_t control : {6, 7, 4})
        Out(Registers().Control(), control);
}

void LptIce::LptIdleBoard()
{
    Out(Registers().Data(), 0xEE);
    Out(Registers().Control(), 0);
    Out(Registers().Control(), 4);
}

// Spins rather than sleeps, so it keeps the thread busy but never returns early; the steady clock
// ignores changes to the system time.
void LptIce::LptDelay(std::uint32_t microseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

} // namespace debugger

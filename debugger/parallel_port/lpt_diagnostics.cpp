// Hardware diagnostics of the emulator board: drive levels, then ask the
// user to check the named chip pins (Yes/No boxes titled "Debug ICE").
#include "parallel_port/lpt_ice.h"

#include "paths/app_message.h"
#include "platform/message_box.h"

namespace debugger {
namespace {

// A board variant flag that no built-in profile sets: the board with the
// 74HC14 at U4 and the 74HC373 latch wired to the port.
constexpr std::uint32_t kLatchBoardVariant = 0x1;

constexpr std::uint32_t kStatusLinesExpected = 0x7F7F7F2A;

bool AskDebugIce(const char* text)
{
    return platform::ShowMessage(text, "Debug ICE", platform::kMsgYesNo | platform::kMsgIconQuestion)
           != platform::kAnswerNo;
}

} // namespace

// A walking zero over data bits 0..6, read back through status bits 4..6:
// bit i of byte k is status bit 4 + k while data bit i is low.
std::uint32_t LptIce::LptTestStatusLines()
{
    Out(Registers().Data(), 0x7F);
    Out(Registers().Control(), 0);
    std::uint32_t result = 0;
    for (int i = 0; i < 7; ++i) {
        Out(Registers().Data(), static_cast<std::uint8_t>(0x7F & ~(1 << i)));
        const std::uint8_t status = In(Registers().Status());
        for (int k = 0; k < 3; ++k) {
            if (status & (0x10 << k))
                result |= 1u << (8 * k + i);
        }
    }
    if (result != kStatusLinesExpected && ((result >> 8) & 0xFF) == 0x12 && (result & 0xFF) == 0x7F)
        platform::ShowMessage("HW0 fix high at U4.3 !!!", "Debug ICE", platform::kMsgIconQuestion);
    lastStatusResult_ = result;
    return result;
}

// Drives the low levels and asks; unless that was answered No, drives the
// high levels and asks again.
void LptIce::AskPinLevels(std::uint16_t port, std::uint8_t low, const char* lowText, std::uint8_t high,
                          const char* highText)
{
    Out(port, low);
    if (!AskDebugIce(lowText))
        return;
    Out(port, high);
    AskDebugIce(highText);
}

void LptIce::LptCheckMuxPins()
{
    AskPinLevels(Registers().Data(), 0x7F, "Please check 74HC157 pin 3,4,6,7,9,10 if stay on low level in the ICE!!",
                 0, "Please check 74HC157 pin 3,4,6,7,9,10 if stay on high level in the ICE!!");
}

void LptIce::LptCheckU5Pins()
{
    AskPinLevels(Registers().Control(), 4, "Please check 74HC14(U5) pin 6, 8 if stay on low level in the ICE!!",
                 7, "Please check 74HC14(U5) pin 6, 8 if stay on high level in the ICE!!");
}

void LptIce::LptCheckU4Pins()
{
    if ((variantFlags_ & kLatchBoardVariant) == 0) {
        LptShiftControl(8, shift_.pattern);
        return;
    }
    AskPinLevels(Registers().Data(), 0x7F,
                 "Please check 74HC14(U4) pin 2,4,6, and 74HC373 pin 6 if stay on low level in the ICE!!", 0,
                 "Please check 74HC14(U4) pin 2,4,6, and 74HC373 pin 6 if stay on high level in the ICE!!");
}

void LptIce::LptCheckLatchPins()
{
    if ((variantFlags_ & kLatchBoardVariant) == 0) {
        Out(Registers().Control(), 0x0C);
        In(Registers().Status());
        Out(Registers().Control(), 4);
        return;
    }
    AskPinLevels(Registers().Control(), 0x0C,
                 "Please check 74HC373 pin 2, 3, 12, 13 if stay on low level in the ICE!!", 0x0D,
                 "Please check 74HC373 pin 2, 3, 12, 13 if stay on high level in the ICE!!");
}

} // namespace debugger

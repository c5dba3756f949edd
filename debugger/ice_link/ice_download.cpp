// The download of a ROM image into the emulator's internal SRAM: the whole
// frames of 31 words in one transfer, the words left over one by one
// through register 0x12, then the compare status and a reset.
#include "ice_link/ice_link.h"

#include "paths/app_message.h"
#include "usb/bit_order.h"

#include <string>
#include <vector>

namespace debugger {
namespace {

constexpr size_t kFrameBytes = 64;
constexpr size_t kWordsPerFrame = 31;
constexpr uint8_t kDownloadFrame = 0x06;
constexpr uint32_t kDownloadStart = 0xC7;
constexpr uint32_t kCompareFailed = 0x08;

} // namespace

bool IceLink::SendDownloadFrames(const uint16_t* words, size_t frames)
{
    std::vector<uint8_t> bytes(frames * kFrameBytes, 0);
    for (size_t frame = 0; frame < frames; ++frame) {
        uint8_t* out = bytes.data() + frame * kFrameBytes;
        *out++ = kDownloadFrame;
        for (size_t i = 0; i < kWordsPerFrame; ++i) {
            const uint16_t word = words[frame * kWordsPerFrame + i];
            *out++ = ReverseBits(static_cast<uint8_t>(word >> 8));
            *out++ = ReverseBits(static_cast<uint8_t>(word));
        }
    }
    return SendPacket(bytes.data(), bytes.size());
}

bool IceLink::DownloadCode(const uint16_t* words, size_t count)
{
    ExchangeGuard guard(exchange_);
    const size_t frames = count / kWordsPerFrame;
    if (!WriteRegister(kIceDownloadControl, kDownloadStart, 1) || !WriteRegister(kIceDownloadAddress, 0, 3))
        return Fail(kDownloadFailedText);
    runWindow_.BeginProgress(static_cast<uint32_t>(frames * kFrameBytes));
    // A download that stops half-way must not pass for a whole one.
    bool sent = SendDownloadFrames(words, frames);
    for (size_t i = frames * kWordsPerFrame; sent && i < count; ++i)
        sent = WriteRegister(kIceDownloadWord, words[i], 2);
    if (!sent) {
        runWindow_.EndProgress();
        return Fail(kDownloadFailedText);
    }
    uint32_t status = 0;
    if (!ReadRegister(kReadNumber | kIceDownloadControl, &status, 1)) {
        runWindow_.EndProgress();
        return false;
    }
    if (status & kCompareFailed) {
        runWindow_.EndProgress();
        const std::string text = "Download Compare Error! , Download Times : " + std::to_string(++compareErrors_);
        shell::AppMessageBox(text, platform::kMsgIconInformation);
        return Fail(text);
    }
    ResetTarget();
    runWindow_.EndProgress();
    return true;
}

} // namespace debugger

// The download of a ROM image into the emulator's internal SRAM: the whole
// frames of 31 words in one transfer, the words left over one by one
// through register 0x12, then the compare status and a reset.
#include "ice_link/ice_link.h"

#include "paths/app_message.h"
#include "usb/bit_order.h"

#include <string>
#include <vector>

namespace debugger {

bool IceLink::SendDownloadFrames(const uint16_t* words, size_t frames)
{
    std::vector<uint8_t> bytes(frames * ICE_FRAME_BYTES, 0);
    for (size_t frame = 0; frame < frames; ++frame) {
        uint8_t* out = bytes.data() + frame * ICE_FRAME_BYTES;
        *out++ = ICE_FRAME_DOWNLOAD;
        for (size_t i = 0; i < ICE_WORDS_PER_DOWNLOAD_FRAME; ++i) {
            const uint16_t word = words[frame * ICE_WORDS_PER_DOWNLOAD_FRAME + i];
            *out++ = ReverseBits(static_cast<uint8_t>(word >> 8));
            *out++ = ReverseBits(static_cast<uint8_t>(word));
        }
    }
    return SendPacket(bytes.data(), bytes.size());
}

bool IceLink::DownloadCode(const uint16_t* words, size_t count)
{
    ExchangeGuard guard(exchange_);
    const size_t frames = count / ICE_WORDS_PER_DOWNLOAD_FRAME;
    if (!WriteRegister(ICE_REG_DOWNLOAD_CONTROL, ICE_DOWNLOAD_START, 1) || !WriteRegister(ICE_REG_DOWNLOAD_ADDRESS, 0, 3))
        return Fail(kDownloadFailedText);
    runWindow_.BeginProgress(static_cast<uint32_t>(frames * ICE_FRAME_BYTES));
    // A download that stops half-way must not pass for a whole one.
    bool sent = SendDownloadFrames(words, frames);
    for (size_t i = frames * ICE_WORDS_PER_DOWNLOAD_FRAME; sent && i < count; ++i)
        sent = WriteRegister(ICE_REG_DOWNLOAD_WORD, words[i], 2);
    if (!sent) {
        runWindow_.EndProgress();
        return Fail(kDownloadFailedText);
    }
    uint32_t status = 0;
    if (!ReadRegister(ICE_READ_NUMBER | ICE_REG_DOWNLOAD_CONTROL, &status, 1)) {
        runWindow_.EndProgress();
        return false;
    }
    if (status & ICE_DOWNLOAD_COMPARE_FAILED) {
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

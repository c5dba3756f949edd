/*
 * Turns the assembled code words into the ROM image and computes its checksums. PrepareRomWords
 * picks the words, PackRomImage makes two bytes of each, low byte first, and the sums run over one
 * or the other. The word checksums look at the low ten bits only, ByteSum at the packed bytes.
 */
#include "assembler/rom_outputs.h"

#include "assembler/asm_state.h"

#include <algorithm>

namespace assembler {

namespace {

constexpr uint16_t kLowTenBits = 0x3FF;
constexpr size_t kXorStart = 0x30;
constexpr size_t kVerificationWords = 8;

} // namespace

RomWords PrepareRomWords(const AsmState& state)
{
    const size_t n = std::min(state.code.romSize, kCodeWordCount);
    const ChecksumVerification& verification = state.checksum;
    RomWords words(n, 0);
    // Verification leaves the last eight words zero. The inner min keeps the subtraction from
    // wrapping: with 5 words, 5 - 5 copies none.
    const size_t copied = verification.requested ? n - std::min(n, kVerificationWords) : n;
    std::copy_n(state.memory.codeWords, copied, words.begin());
    // The second run carries the XOR of the first in its last word, so the first run must have
    // stored it before.
    if (verification.requested && !verification.firstRun && n > 0)
        words[n - 1] = verification.firstXor;
    return words;
}

platform::LargeFileBytes PackRomImage(std::span<const uint16_t> words)
{
    platform::LargeFileBytes bytes;
    bytes.resize(words.size() * 2);
    for (size_t i = 0; i < words.size(); ++i) {
        const uint16_t packed = PackRomWord(words[i]);
        bytes[2 * i] = static_cast<char>(packed & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(packed >> 8);
    }
    return bytes;
}

uint16_t RomWordSum(std::span<const uint16_t> words)
{
    // Summed in 32 bits and cut at the end: 100 words of 0x3FF make 0x18F9C, returned as 0x8F9C.
    uint32_t sum = 0;
    for (uint16_t word : words)
        sum += word & kLowTenBits;
    return static_cast<uint16_t>(sum);
}

uint16_t RomWordXor(std::span<const uint16_t> words)
{
    uint16_t result = 0;
    // An image of 0x30 words or fewer never enters the loop and gives 0.
    for (size_t i = kXorStart; i < words.size(); ++i)
        result ^= words[i] & kLowTenBits;
    return result;
}

uint16_t ByteSum(std::string_view bytes)
{
    uint32_t sum = 0;
    for (char byte : bytes)
        sum += static_cast<uint8_t>(byte);
    return static_cast<uint16_t>(sum);
}

std::filesystem::path GetBinFileName(const AsmState& state)
{
    std::filesystem::path path = state.outputBase;
    return path.replace_extension(".BIN");
}

} // namespace assembler

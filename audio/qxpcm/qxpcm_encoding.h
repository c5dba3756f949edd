// QXPCM, the chip's block-companded 8-bit PCM: each block of 64 unsigned
// 8-bit samples is quantised to 5-bit codes in the one of three ranges with
// the least squared error, two codes to a 16-bit word; short inputs and the
// ends are 7-bit raw samples. The data end with 0x0E00 and are filled with
// it to a multiple of 32 words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vawen {

constexpr uint16_t kQxpcmEndWord = 0x0E00;
constexpr size_t kQxpcmBlockSize = 64;

// An event mark of the cue-point coder: 0x0D00 with the event code.
constexpr uint16_t kQxpcmEventWord = 0x0D00;

constexpr bool IsQxpcmEventWord(uint16_t word)
{
    return (word & kQxpcmEventWord) == kQxpcmEventWord;
}

constexpr uint16_t QxpcmRawWord(uint8_t sample)
{
    return static_cast<uint16_t>(0x0C00 | (sample >> 1));
}

struct QxpcmQuantised {
    uint8_t code;           // 5 bits: bit 4 is bit 7 of the quantised value
    uint8_t reconstruction; // what the error is measured against
};

QxpcmQuantised QuantiseQxpcm(int mode, uint8_t sample);

// The building blocks of a word stream, for coders that lay blocks out themselves:
// raw words of `count` samples; one block of kQxpcmBlockSize samples coded
// in its best mode; the end word with its fill.
void AppendQxpcmRaw(std::vector<uint16_t>& words, const uint8_t* samples, size_t count);
void AppendQxpcmBlock(std::vector<uint16_t>& words, const uint8_t* block);
void AppendQxpcmEnd(std::vector<uint16_t>& words);

// Too short to code in blocks: all raw (fewer than 64 samples, or fewer
// than 96 that start quiet).
bool IsShortQxpcmInput(const std::vector<uint8_t>& samples);

// `progress` is told the number of words written at the points where the
// coder reports progress.
std::vector<uint16_t> EncodeQxpcm(const std::vector<uint8_t>& samples,
                                  const std::function<void(size_t)>& progress = {});

} // namespace vawen

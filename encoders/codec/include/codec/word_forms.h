// The chip's 16-bit voice words and the sample arithmetic behind them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace codec {

inline constexpr int kSegmentSize = 16;         // samples per segment, words per packed block
inline constexpr int kPairSize = 2 * kSegmentSize;
inline constexpr int kLevelCount = 8;           // quantiser levels 0 (coarsest) to 7
inline constexpr int kFinestLevel = kLevelCount - 1;
inline constexpr int kFinestQbitOffset = 5;      // Qbit 10: pairs coarser than level 5 become PCM
inline constexpr uint16_t kTailFill = 0xCAAA;   // pads the tail block to 16 words

constexpr int ClampSample(int value)
{
    return value < -32768 ? -32768 : value > 32767 ? 32767 : value;
}

// Level L quantises in steps of 2048 >> L.
constexpr int StepOf(int level) { return 2048 >> level; }

// A sample as the encoder keeps it: rounded and with its low four bits clear.
constexpr int16_t ConditionSample(int value) { return int16_t(ClampSample(value + 8) & ~0xF); }

// The sample rounded to a 10-bit offset value.
constexpr uint16_t TenBitValue(int sample) { return uint16_t((ClampSample(sample + 32) + 32768) >> 6); }

constexpr uint16_t PcmWord(int sample) { return uint16_t(0x8000 | TenBitValue(sample)); }
constexpr uint16_t MarkedPcmWord(int sample) { return uint16_t(0xA000 | TenBitValue(sample)); }

// First word of a marked segment: a 6-bit amplitude in bits 4 to 9, the event code below.
constexpr uint16_t EventWord(int sample, int code)
{
    return uint16_t(0xA000 | (((ClampSample(sample + 512) + 32768) >> 6) & 0x3F0) | (code & 0xF));
}

// Bit 0 set: the stream goes on; the last tail word of a stream has it clear.
constexpr uint16_t TailWord(int sample) { return uint16_t(0xC000 | ((ClampSample(sample + 64) + 32768) >> 6) | 1); }

// The predictor that a PCM, marked or tail word leaves behind.
constexpr int PredictorAfter(uint16_t word) { return ((word & 0x3FF) - 512) * 64; }

// One packed DPCM word: the level and the 5-bit codes (step count + 16) of two samples.
constexpr uint16_t PairWord(int level, int firstCode, int secondCode)
{
    return uint16_t((level << 12) | (firstCode << 5) | secondCode);
}

} // namespace codec

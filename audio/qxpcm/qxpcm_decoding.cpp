/*
 * Expands words to samples by their mode bits (10 and 11): modes 0 to 2 hold two 5-bit codes, mode
 * 3 a single raw sample.
 */
#include "qxpcm/qxpcm_decoding.h"

#include "qxpcm/qxpcm_encoding.h"

namespace vawen {
namespace {

uint8_t RawSample(uint16_t word)
{
    // The cast drops the marker bits: 0x0C4B gives 0x96. The sample's lowest bit was lost in
    // coding.
    return static_cast<uint8_t>(word * 2);
}

// Code bit 4 picks the upper half of the mode's range; bits 0 to 3 step
// through it at the mode's resolution.
uint8_t CodedSample(int mode, unsigned code)
{
    static constexpr unsigned kLow[3] = {0, 64, 96};
    unsigned low = code & 15;
    unsigned base = code & 0x10 ? 128 : kLow[mode];
    return static_cast<uint8_t>(base | low << (3 - mode));
}

} // namespace

std::vector<uint8_t> DecodeQxpcm(const std::vector<uint16_t>& words, QxpcmEventWords events)
{
    std::vector<uint8_t> samples;
    for (size_t i = 0; i < words.size() && words[i] != kQxpcmEndWord; ++i) {
        uint16_t word = words[i];
        // Tested before the mode, because event words also have mode 3. `i` moves on by one only,
        // so the next word still yields its own sample.
        if (events == QxpcmEventWords::Marked && IsQxpcmEventWord(word)) {
            if (i + 1 < words.size())
                samples.push_back(RawSample(words[i + 1]));
            continue;
        }
        int mode = (word >> 10) & 3;
        if (mode == 3) {
            samples.push_back(RawSample(word));
        } else {
            samples.push_back(CodedSample(mode, (word >> 5) & 0x1F));
            samples.push_back(CodedSample(mode, word & 0x1F));
        }
    }
    return samples;
}

} // namespace vawen

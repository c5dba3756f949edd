#include "codec/word_decoder.h"

#include "codec/word_forms.h"

namespace codec {

namespace {

int PcmSample(uint16_t word) { return PredictorAfter(word); }

bool Decode(const uint16_t* words, size_t count, DecodedWave& out)
{
    int predictor = 0;
    for (size_t i = 0; i < count; i += kSegmentSize) {
        const uint16_t first = words[i];
        const size_t left = count - i;
        if ((first & 0xF000) == 0xC000) {
            for (size_t j = 0; j < left && j < size_t(kSegmentSize); ++j) {
                if ((words[i + j] & 0xF000) != 0xC000)
                    return false;
                out.samples.push_back(int16_t(PcmSample(words[i + j])));
                if ((words[i + j] & 1) == 0)
                    return true;
            }
            return false;
        }
        if (left < size_t(kSegmentSize))
            return false;
        const uint16_t* block = words + i;
        if ((first & 0x8000) == 0) {
            const int step = StepOf((first >> 12) & 7); // every word of the pair uses the first one's level
            for (int j = 0; j < kSegmentSize; ++j)
                for (const int code : {(block[j] >> 5) & 0x1F, block[j] & 0x1F}) {
                    predictor = int16_t(predictor + (code - 16) * step);
                    out.samples.push_back(int16_t(predictor));
                }
            continue;
        }
        int j = 0;
        if ((first & 0xF000) == 0xA000) {
            out.eventCodes.push_back(int16_t(first & 0xF));
            out.samples.push_back(int16_t(((first >> 4) & 63) * 1024 - 32768));
            j = 1;
        } else if ((first & 0xF000) != 0x8000) {
            return false;
        }
        for (; j < kSegmentSize; ++j)
            out.samples.push_back(int16_t(PcmSample(block[j])));
        predictor = out.samples.back();
    }
    return false;
}

} // namespace

bool DecodeWords(const uint16_t* words, size_t count, DecodedWave& out)
{
    out = {};
    if (Decode(words, count, out))
        return true;
    out = {};
    return false;
}

} // namespace codec

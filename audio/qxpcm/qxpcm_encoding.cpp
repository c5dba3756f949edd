/*
 * Codes samples as blocks of 64 in whichever of three quantiser ranges fits best, with raw words
 * where no whole block is left. Each block is quantised in all three modes to compare errors, then
 * once more to write its 32 words. The quantiser's codes must match what the decoder rebuilds.
 */
#include "qxpcm/qxpcm_encoding.h"

namespace vawen {
namespace {

uint64_t SquaredError(int mode, const uint8_t* block)
{
    uint64_t sum = 0;
    for (size_t i = 0; i < kQxpcmBlockSize; ++i) {
        int difference = int(block[i]) - QuantiseQxpcm(mode, block[i]).reconstruction;
        sum += uint64_t(difference * difference);
    }
    return sum;
}

// The smallest error wins; on a tie the later mode does.
int ChooseMode(const uint8_t* block)
{
    uint64_t e0 = SquaredError(0, block), e1 = SquaredError(1, block), e2 = SquaredError(2, block);
    // The order of the tests settles ties: errors 5, 5, 9 set mode 0 first, then 1.
    int mode = 2;
    if (e1 >= e0 && e2 >= e0)
        mode = 0;
    if (e0 >= e1 && e2 >= e1)
        mode = 1;
    if (e0 >= e2 && e1 >= e2)
        mode = 2;
    return mode;
}

} // namespace

void AppendQxpcmRaw(std::vector<uint16_t>& words, const uint8_t* samples, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        words.push_back(QxpcmRawWord(samples[i]));
}

void AppendQxpcmBlock(std::vector<uint16_t>& words, const uint8_t* block)
{
    int mode = ChooseMode(block);
    for (size_t j = 0; j < kQxpcmBlockSize; j += 2)
        words.push_back(static_cast<uint16_t>(mode << 10 | QuantiseQxpcm(mode, block[j]).code << 5 |
                                              QuantiseQxpcm(mode, block[j + 1]).code));
}

void AppendQxpcmEnd(std::vector<uint16_t>& words)
{
    // At least one end word is written, so 32 words grow to 64.
    words.push_back(kQxpcmEndWord);
    while (words.size() % 32)
        words.push_back(kQxpcmEndWord);
}

bool IsShortQxpcmInput(const std::vector<uint8_t>& samples)
{
    // The size test comes first, so an empty input never has its first sample read. 96 is the 32
    // raw samples of a quiet start plus one block.
    return samples.size() < kQxpcmBlockSize || (samples.size() < 96 && samples[0] <= 4);
}

QxpcmQuantised QuantiseQxpcm(int mode, uint8_t b)
{
    int a;
    int shift;
    int mask;
    switch (mode) {
    case 0:
        // Rounds to the nearest multiple of 8; from 252 up the sum would pass 255 and the mask
        // would turn it into 0.
        a = b < 244 ? (b + 4) & 248 : 248;
        shift = 3;
        mask = 0xFF;
        break;
    case 1:
        // Rounds to multiples of 4 within 64 to 188: 150 becomes 152, code 0x16.
        a = b >= 186 ? 188 : b >= 64 ? b + 2 : 64;
        shift = 2;
        mask = 252;
        break;
    default:
        a = b >= 157 ? 158 : b >= 96 ? b + 1 : 96;
        shift = 1;
        mask = 254;
        break;
    }
    uint8_t code = static_cast<uint8_t>(((a >> 7) & 1) << 4 | ((a >> shift) & 15));
    return {code, static_cast<uint8_t>(a & mask)};
}

std::vector<uint16_t> EncodeQxpcm(const std::vector<uint8_t>& samples, const std::function<void(size_t)>& progress)
{
    std::vector<uint16_t> words;
    size_t count = samples.size();
    const uint8_t* next = samples.data();
    if (IsShortQxpcmInput(samples)) {
        AppendQxpcmRaw(words, next, count);
        AppendQxpcmEnd(words);
        if (progress)
            progress(words.size());
        return words;
    }
    // A quiet start stays raw, so the first block begins on sound.
    if (samples[0] <= 4) {
        AppendQxpcmRaw(words, next, 32);
        if (progress)
            progress(32);
        next += 32;
        count -= 32;
    }
    words.reserve(words.size() + count / 2 + 64);
    for (size_t block = 0; block < count / kQxpcmBlockSize; ++block, next += kQxpcmBlockSize)
        AppendQxpcmBlock(words, next);
    // 200 samples with a loud start make 96 block words and 8 raw ones, filled to 128.
    AppendQxpcmRaw(words, next, count % kQxpcmBlockSize);
    AppendQxpcmEnd(words);
    return words;
}

} // namespace vawen

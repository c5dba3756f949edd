/*
 * Turns encoded words back into samples and event codes, one word at a time. The first word of a
 * block selects its form, which holds for kSegmentSize words, and the predictor carries over from
 * block to block. Decoding succeeds only if a tail word with its low bit clear is reached; words
 * behind it are ignored.
 */
#include "codec/word_decoder.h"

#include "codec/word_forms.h"

namespace codec {

void WordDecoder::Feed(const uint16_t* words, size_t count)
{
    for (size_t i = 0; i < count && state_ != State::Ended && state_ != State::Failed; ++i)
        Take(words[i]);
}

void WordDecoder::Sample(int value) { out_.samples.push_back(int16_t(value)); }

void WordDecoder::Take(uint16_t word)
{
    if (state_ == State::BlockStart) {
        left_ = kSegmentSize;
        if ((word & 0xF000) == 0xC000) {
            state_ = State::Tail;
        } else if ((word & 0x8000) == 0) {
            state_ = State::Pair;
            step_ = StepOf((word >> 12) & 7); // every word of the pair uses the first one's level
        } else if ((word & 0xF000) == 0xA000) {
            out_.eventCodes.push_back(int16_t(word & 0xF));
            // The first word of an event block holds a code and a coarse sample: 0xA203 gives code
            // 3 and 32 * 1024 - 32768 = 0. The block's other words are plain PCM.
            Sample(((word >> 4) & 63) * 1024 - 32768);
            state_ = State::Pcm;
            --left_;
            return;
        } else if ((word & 0xF000) == 0x8000) {
            state_ = State::Pcm;
        } else {
            state_ = State::Failed;
            return;
        }
    }
    switch (state_) {
    case State::Pair:
        for (const int code : {(word >> 5) & 0x1F, word & 0x1F}) {
            predictor_ = int16_t(predictor_ + (code - 16) * step_);
            Sample(predictor_);
        }
        break;
    case State::Pcm:
        predictor_ = PredictorAfter(word); // the block's last word leaves the predictor
        Sample(predictor_);
        break;
    case State::Tail:
        if ((word & 0xF000) != 0xC000) {
            state_ = State::Failed;
            return;
        }
        Sample(PredictorAfter(word));
        if ((word & 1) == 0) {
            state_ = State::Ended;
            return;
        }
        break;
    default:
        break;
    }
    // A tail that uses up its block without an end word is an error, whereas other forms make way
    // for a new block.
    if (--left_ == 0)
        state_ = state_ == State::Tail ? State::Failed : State::BlockStart;
}

bool DecodeWords(const uint16_t* words, size_t count, DecodedWave& out)
{
    out = {};
    WordDecoder decoder(out);
    decoder.Feed(words, count);
    if (decoder.Ended())
        return true;
    // Samples decoded before the failure are discarded, so the caller never sees a partial result.
    out = {};
    return false;
}

} // namespace codec

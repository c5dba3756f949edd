// Turns a packed word stream back into 16-bit samples, as the chip plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace codec {

struct DecodedWave {
    std::vector<int16_t> samples;
    std::vector<int16_t> eventCodes; // in stream order
};

// Decodes a stream handed over in pieces of any size; each piece's samples
// and event codes are appended to `out`, which the caller may drain between
// pieces. A block that starts with a word of unknown form fails the stream;
// words after the end mark (the tail word with bit 0 clear) are ignored.
class WordDecoder {
public:
    explicit WordDecoder(DecodedWave& out) : out_(out) {}
    void Feed(const uint16_t* words, size_t count);
    // True once the end mark came and nothing failed before it.
    bool Ended() const { return state_ == State::Ended; }

private:
    enum class State { BlockStart, Pair, Pcm, Tail, Ended, Failed };
    void Take(uint16_t word);
    void Sample(int value);

    DecodedWave& out_;
    State state_ = State::BlockStart;
    int left_ = 0;     // words still due in the current block
    int step_ = 0;     // the current pair's quantiser step
    int predictor_ = 0;
};

// The whole stream at once: false when it fails or ends before the end mark;
// `out` is then emptied.
bool DecodeWords(const uint16_t* words, size_t count, DecodedWave& out);

} // namespace codec

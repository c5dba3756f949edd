// mirrak's files of coded words, written as the coder hands the words over:
// the words, their companion bytes and the decoded sound as signed PCM and
// as DAC values; the decoded event codes are kept for their text file.
#pragma once

#include "codec/block_writer.h"
#include "codec/word_decoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class AtomicFileWriter;
}

namespace codec {

class AdpcmWordFiles : public WordSink {
public:
    AdpcmWordFiles(platform::AtomicFileWriter& words, platform::AtomicFileWriter& companion,
                   platform::AtomicFileWriter& decodedPcm, platform::AtomicFileWriter& decodedDac);
    void Take(const uint16_t* words, size_t count) override;
    // Writes what is still held; false when the words did not decode up to their end mark.
    bool Finish();
    const std::vector<int16_t>& EventCodes() const { return decoded_.eventCodes; }

private:
    void Flush();

    platform::AtomicFileWriter& wordFile_;
    platform::AtomicFileWriter& companionFile_;
    platform::AtomicFileWriter& pcmFile_;
    platform::AtomicFileWriter& dacFile_;
    std::string words_, companion_, pcm_, dac_; // bytes not yet written
    DecodedWave decoded_;
    WordDecoder decoder_{decoded_};
};

} // namespace codec

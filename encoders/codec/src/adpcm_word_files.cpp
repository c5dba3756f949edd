/*
 * Writes a word stream to files as it is produced: the words, one companion byte for each, and the
 * samples decoded from them in signed and offset form. Take gathers these in memory and flushes
 * them past a limit; Finish must follow the last Take to write the rest, and tells whether the end
 * mark came.
 */
#include "codec/adpcm_word_files.h"

#include "platform/atomic_file.h"

namespace codec {

namespace {

constexpr size_t kFlushBytes = 64 * 1024;

void AppendLittleEndian(std::string& bytes, uint16_t word)
{
    bytes += char(word & 0xFF);
    bytes += char(word >> 8);
}

} // namespace

AdpcmWordFiles::AdpcmWordFiles(platform::AtomicFileWriter& words, platform::AtomicFileWriter& companion,
                               platform::AtomicFileWriter& decodedPcm, platform::AtomicFileWriter& decodedDac)
    : wordFile_(words), companionFile_(companion), pcmFile_(decodedPcm), dacFile_(decodedDac)
{
}

void AdpcmWordFiles::Take(const uint16_t* words, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        AppendLittleEndian(words_, words[i]);
        companion_ += char(((words[i] >> 12) << 3) | ((words[i] >> 7) & 7));
    }
    decoder_.Feed(words, count);
    for (int16_t sample : decoded_.samples) {
        AppendLittleEndian(pcm_, uint16_t(sample));
        AppendLittleEndian(dac_, uint16_t(sample + 0x8000));
    }
    // Without this the next Take would write the same samples again. The event codes stay in
    // decoded_.
    decoded_.samples.clear();
    if (words_.size() >= kFlushBytes)
        Flush();
}

// A failed write is remembered by its writer and reported by its Commit.
void AdpcmWordFiles::Flush()
{
    wordFile_.Write(words_);
    companionFile_.Write(companion_);
    pcmFile_.Write(pcm_);
    dacFile_.Write(dac_);
    words_.clear();
    companion_.clear();
    pcm_.clear();
    dac_.clear();
}

bool AdpcmWordFiles::Finish()
{
    Flush();
    return decoder_.Ended();
}

} // namespace codec

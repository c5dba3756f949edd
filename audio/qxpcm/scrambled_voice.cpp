/*
 * Recognises a scrambled file purely by its size: a 314-byte file counts when the value at offset
 * 8 is 300.
 */
#include "qxpcm/scrambled_voice.h"

#include "files/little_endian.h"
#include "platform/regular_file.h"

#include <string>

namespace vawen {

int IsScrambledVoiceFile(const std::filesystem::path& path)
{
    const platform::FilePtr in = platform::OpenRegularFile(path);
    if (!in || ::fseeko(in.get(), 0, SEEK_END) != 0)
        return -1;
    const auto length = static_cast<uint64_t>(::ftello(in.get()));
    // Also keeps the subtraction below from wrapping around.
    if (length < kScrambledHeaderSize)
        return 0;
    std::string header(kScrambledHeaderSize, '\0');
    std::rewind(in.get());
    if (std::fread(header.data(), 1, kScrambledHeaderSize, in.get()) != kScrambledHeaderSize)
        return 0;
    return ReadLe32(header, 8) == length - kScrambledHeaderSize ? 1 : 0;
}

} // namespace vawen

#include "qxpcm/scrambled_voice.h"

#include "files/little_endian.h"

#include <fstream>
#include <string>

namespace vawen {

int IsScrambledVoiceFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return -1;
    auto length = static_cast<uint64_t>(in.tellg());
    if (length < kScrambledHeaderSize)
        return 0;
    std::string header(kScrambledHeaderSize, '\0');
    in.seekg(0);
    in.read(header.data(), kScrambledHeaderSize);
    if (!in)
        return 0;
    return ReadLe32(header, 8) == length - kScrambledHeaderSize ? 1 : 0;
}

} // namespace vawen

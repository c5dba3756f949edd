/*
 * Brings 8- or 16-bit wave data to unsigned 8-bit samples and words the note for other
 * resolutions.
 */
#include "qxpcm/unsigned_samples.h"

#include "files/little_endian.h"
#include "messages/format.h"

namespace vawen {

std::string UnsignedSamples(std::string_view data, uint16_t bitsPerSample)
{
    if (bitsPerSample == 8)
        return std::string(data);
    // Anything but 8 is read as 16 bits here, so callers must sort out other resolutions first.
    std::string bytes;
    bytes.reserve(data.size() / 2);
    for (size_t i = 0; i + 1 < data.size(); i += 2)
        bytes += static_cast<char>(LinearToUnsigned8(static_cast<int16_t>(ReadLe16(data, i))));
    return bytes;
}

std::string NotEightOrSixteenBits(const std::string& wavePath)
{
    return Format("The file %s is not 8 or 16 bits per sample ...", wavePath.c_str());
}

} // namespace vawen

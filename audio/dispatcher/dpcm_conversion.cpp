/*
 * Encodes a wave through the DPCM encoder host and writes the resulting words as a little-endian
 * file. One path encodes the whole wave as PCM; the other sets the Qbit first and afterwards
 * collects the encoder's warnings for the log. A failed encoding or log entry returns false before
 * the output is written.
 */
#include "dispatcher/dpcm_conversion.h"

#include "dpcm_host/dpcm_encoder_host.h"
#include "files/file_bytes.h"
#include "files/little_endian.h"
#include "hostif/encoder_library_exports.h"
#include "messages/format.h"
#include "platform/paths.h"
#include "qxpcm/voice_file_paths.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace vawen {
namespace {

// The encoder's warnings, each without its trailing white space.
std::vector<std::string> FetchWarnings(const CDpcmLibrary& library)
{
    int32_t count = library.GetWarningMsgSize();
    std::vector<std::string> warnings;
    if (count <= 0)
        return warnings;
    // One zeroed block is cut into equal slots, and the library gets a table of pointers to them.
    // The block must not be resized while those pointers are in use.
    std::vector<char> storage(size_t(count) * DPCM_WARNING_BUFFER_SIZE, '\0');
    std::vector<char*> buffers;
    for (int32_t i = 0; i < count; ++i)
        buffers.push_back(storage.data() + size_t(i) * DPCM_WARNING_BUFFER_SIZE);
    library.GetWarningMessage(buffers.data());
    for (char* buffer : buffers) {
        // Bounded by the slot, in case a warning fills it and leaves no NUL.
        std::string text(buffer, strnlen(buffer, DPCM_WARNING_BUFFER_SIZE));
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        warnings.push_back(std::move(text));
    }
    return warnings;
}

} // namespace

bool ConvertWaveThroughDpcm(const KeptHost& host, const ConversionRequest& request, bool wholeWaveAsPcm,
                            const std::string& outputPath, const std::filesystem::path& logFolder,
                            HostMessages& messages)
{
    // The suffix only selects PCM: for "VOICE.WAV_PCM" the wave read is "VOICE.wav".
    std::string wave = wholeWaveAsPcm ? ReplaceFileExtension(request.workingPath, ".wav") : request.workingPath;
    CDpcmEncoderHost encoder(platform::ResolveUserPath(wave).string(), host.programFolder, logFolder, messages);
    if (wholeWaveAsPcm) {
        if (!encoder.EncodePcm())
            return false;
    } else {
        if (request.integerQbit)
            encoder.SetIntQbit(request.intQbit);
        else
            encoder.SetFloatQbit(request.floatQbit);
        if (!encoder.Encode())
            return false;
        std::vector<std::string> warnings = FetchWarnings(*encoder.GetLibrary());
        // Warnings do not fail the conversion, but failing to log them does. Those of built-in
        // voices are not logged.
        if (!warnings.empty() && !request.builtInVoice) {
            std::string text;
            for (const std::string& warning : warnings)
                text += Format("\n%s (%s)\n", warning.c_str(), request.workingPath.c_str());
            if (!AppendWaveWarning(logFolder, text, messages))
                return false;
        }
    }
    std::string bytes;
    const uint16_t* words = encoder.GetData();
    // A null `words` ends the loop at once; otherwise each word goes out low byte first, 0x1234 as
    // 34 12.
    for (int i = 0; words && i < encoder.GetSize(); ++i)
        AppendLe16(bytes, words[i]);
    return WriteConvertedFile(platform::ResolveUserPath(outputPath), bytes, messages);
}

} // namespace vawen

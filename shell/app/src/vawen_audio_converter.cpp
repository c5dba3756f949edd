/*
 * Converts one resource through the bound library function and reports the output's path with its
 * alignment. No bound function, a failed call or an empty output path gives nothing.
 */
#include "app/vawen_audio_converter.h"

#include "assembler/build_report.h"
#include "binder/wave_host_table.h"
#include "hostif/wave_host_interface.h"

#include <array>

namespace shell {

namespace {

constexpr uint32_t kVoiceAlignment = 32;
constexpr uint32_t kDataAlignment = 16;

} // namespace

std::optional<assembler::ConvertedResource> VawenAudioConverter::Convert(const std::filesystem::path& resource,
                                                                         const std::filesystem::path& sourceFolder)
{
    const WaveConvertEntry convert = WaveEntries().convertAudioFile;
    if (!convert)
        return std::nullopt;
    // The library reads the resource by an absolute path: relative names
    // belong to the source's folder.
    const std::filesystem::path absolute =
        resource.is_absolute() ? resource : (sourceFolder / resource).lexically_normal();
    // Zero-filled, so a buffer the library leaves untouched reads as an empty path and is refused
    // below.
    std::array<char, WAVE_HOST_PATH_BUFFER_SIZE> output{};
    int outputMode = 0;
    // Cleared before the call, so that a failure noted for an earlier resource does not linger.
    AudioConversionFailed() = 0;
    if (convert(absolute.string().c_str(), output.data(), &outputMode) != 1 || output[0] == '\0')
        return std::nullopt;
    // The kind comes from the resource's own file name, not from the converted output's.
    const bool voice = assembler::ResourceSectionKind(resource.filename().string()) == assembler::SectionKind::Voice;
    return assembler::ConvertedResource{std::filesystem::path(output.data()), voice ? kVoiceAlignment : kDataAlignment};
}

} // namespace shell

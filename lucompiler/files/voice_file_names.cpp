/*
 * Decides from an extension's text whether it names a voice file, and turns entry names into
 * labels. Extensions go through the loosest rule first: a dot and three characters, then the
 * numbered form, then the fixed list. No state is kept.
 */
#include "files/voice_file_names.h"

#include "platform/no_case.h"

#include <cstdlib>
#include <string>

namespace lubrik {

bool IsNumberedVoiceExtension(std::string_view extension)
{
    if (extension.size() < 6)
        return false;
    std::string_view prefix = extension.substr(0, 5);
    if (!platform::EqualsNoCase(prefix, ".WAV_") && !platform::EqualsNoCase(prefix, ".EIO_"))
        return false;
    std::string_view number = extension.substr(5);
    // Only digits and dots, a digit first, reach strtof, which would otherwise also take signs,
    // leading spaces, exponents or "inf".
    if (number.find_first_not_of("0123456789.") != std::string_view::npos || number.find_first_of("0123456789") != 0)
        return false;
    std::string text(number);
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // "2.5" passes; "1.2.3" stops strtof at the second dot, so *end is not 0; "3.5" is out of
    // range.
    return *end == '\0' && value >= 1.0f && value <= 3.0f;
}

bool IsVoiceExtension(std::string_view extension)
{
    if (extension.empty())
        return false;
    if (extension.size() == 4 && extension[0] == '.')
        return true;
    if (IsNumberedVoiceExtension(extension))
        return true;
    static constexpr std::string_view kVoiceExtensions[] = {
        ".WAV",   ".WAV_A", ".WAV_B", ".WAV_C", ".WAV_D",  ".WAV_E",   ".WAV_F",
        ".WAV_PCM", ".EIO", ".EIO_A", ".EIO_B", ".EIO_C",  ".EIO_D",   ".EIO_E",
        ".EIO_1", ".EIO_2", ".EIO_3", ".EIO_WV", ".EIO_PCM",
    };
    for (std::string_view known : kVoiceExtensions)
        if (platform::EqualsNoCase(extension, known))
            return true;
    return false;
}

std::string VoiceLabelName(std::string_view name)
{
    std::string label(name);
    for (char& c : label)
        if (c == '-' || c == '#')
            c = '@';
    return label;
}

} // namespace lubrik

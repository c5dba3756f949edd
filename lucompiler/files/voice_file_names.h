// Which extensions name voice files in [FILES].
#pragma once

#include <string>
#include <string_view>

namespace lubrik {

// ".WAV_" or ".EIO_" and a number from 1.0 to 3.0, nothing after it.
bool IsNumberedVoiceExtension(std::string_view extension);
// Any four-character extension, a numbered one, or one of the voice
// extensions (any case); false for no extension.
bool IsVoiceExtension(std::string_view extension);
// The name of a [FILES] entry as an assembly label: "-" and "#" become "@".
std::string VoiceLabelName(std::string_view name);

} // namespace lubrik

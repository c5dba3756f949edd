/*
 * Turns the name the host gives into a ConversionRequest: the file to work on and its Qbit
 * settings. ResolveSourceName tries three cases in order: a built-in voice, which is copied from
 * the installation when absent, a file that exists under the exact name, and a missing name whose
 * last underscore splits off a setting. An existing file therefore wins over a suffix reading, so
 * a real "a.wav_B" is taken as it is. Each refusal prints its reason and returns nothing.
 */
#include "dispatcher/source_name.h"

#include "files/file_bytes.h"
#include "messages/format.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <charconv>

namespace vawen {
namespace {

// Without the host's callback every file counts as missing.
bool Exists(const KeptHost& host, const std::string& path)
{
    return host.fileExists && host.fileExists(path.c_str());
}

// Both separators count: "voice/a.wav" gives 6, a bare name gives 0.
size_t FileNameStart(const std::string& path)
{
    size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? 0 : separator + 1;
}

std::nullopt_t NotFound(const std::string& source, HostMessages& messages)
{
    messages.Print(Format("The file %s not be found ...", source.c_str()));
    return std::nullopt;
}

bool IsBuiltInVoiceName(const std::string& fileName)
{
    for (const char* name : {"QV0#XO.WAV", "QV1#XO.WAV", "SIL#XO.WAV"})
        if (platform::EqualsNoCase(fileName, name))
            return true;
    return false;
}

// Copies the installed voice file to `target`; never over an existing file.
bool CopyBuiltInVoice(const std::string& found, const std::string& target, HostMessages& messages)
{
    std::filesystem::path to = platform::ResolveUserPath(target);
    std::error_code ec;
    if (std::filesystem::exists(to, ec))
        return false;
    auto bytes = ReadFileBytes(found);
    return bytes && WriteConvertedFile(to, *bytes, messages);
}

// The suffix read as a decimal number; a text that is no number reads as 0.
float ReadQbitNumber(const std::string& text)
{
    // from_chars leaves the value alone when no number starts the text, so the 0 set here stands
    // and the caller's range check refuses it.
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

int QbitFromLetter(const char* letter)
{
    switch (letter ? letter[0] : 0) {
    case 'A': return 6;
    case 'B': return 7;
    case 'C': return 8;
    case 'D': return 9;
    case 'E': return 10;
    default: return 5;
    }
}

std::optional<ConversionRequest> ResolveSourceName(const KeptHost& host, const std::string& source,
                                                   HostMessages& messages)
{
    ConversionRequest request;
    request.workingPath = source;
    std::string fileName = source.substr(FileNameStart(source));

    if (IsBuiltInVoiceName(fileName)) {
        request.builtInVoice = true;
        if (Exists(host, source))
            return request;
        const char* answer = host.findInProgramFolder ? host.findInProgramFolder(fileName.c_str()) : nullptr;
        if (!answer)
            return NotFound(source, messages);
        std::string found = answer; // the host's buffer is reused by its next call
        if (!CopyBuiltInVoice(found, source, messages)) {
            messages.Print(Format("Can't copy %s to %s ...", found.c_str(), source.c_str()));
            return std::nullopt;
        }
        messages.Print(Format("Copy %s to %s ...", found.c_str(), source.c_str()));
        // The working path stays the requested one, since the copy now lies there.
        return request;
    }
    if (Exists(host, source))
        return request;

    // Only the file name is split, so an underscore in a folder name is no suffix.
    size_t underscore = fileName.rfind('_');
    if (underscore == std::string::npos)
        return NotFound(source, messages);
    // The underscore was found within the file name, so the name's start is added back: in
    // "d/a.wav_B" 2 + 5 gives cut 7, file "d/a.wav" and suffix "B".
    size_t cut = FileNameStart(source) + underscore;
    std::string realFile = source.substr(0, cut);
    std::string suffix = platform::ToUpperAscii(source.substr(cut + 1));
    if (!Exists(host, realFile))
        return NotFound(source, messages);

    if (suffix == "PCM")
        return request; // the working path keeps its ".WAV_PCM" extension
    request.workingPath = realFile;
    // "F" has no case of its own in QbitFromLetter and gets the default, 5.
    if (suffix.size() == 1 && suffix[0] >= 'A' && suffix[0] <= 'F') {
        request.integerQbit = true;
        request.intQbit = QbitFromLetter(suffix.c_str());
        return request;
    }
    request.floatQbit = ReadQbitNumber(suffix);
    if (request.floatQbit < 1.0f || request.floatQbit > 2.0f) {
        messages.Print("The Qbit is over range! (1.0 ~ 2.0)");
        return std::nullopt;
    }
    return request;
}

} // namespace vawen

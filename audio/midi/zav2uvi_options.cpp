/*
 * Turns the converter's arguments into a Zav2UviOptions and, for -m, loads a text file that routes
 * MIDI channels to voices. ParseZav2UviArguments walks the leading options, then takes the MIDI
 * name and an optional score name. The map's text goes through ReadChannelMapText, which writes
 * straight into the caller's array. An empty result means success; a filled one is the message to
 * show, and values stored before the error stay stored.
 */
#include "midi/zav2uvi_options.h"

#include "files/file_bytes.h"
#include "files/text_lines.h"
#include "messages/format.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "qxpcm/voice_file_paths.h"

#include <cctype>

namespace vawen {
namespace {

std::string Trimmed(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A whole number of at most two digits at `at`, or -1.
int SmallNumberAt(const std::string& text, size_t& at)
{
    // A third digit is read just to tell that the number is too long, so "123" gives -1. `at` ends
    // after the digits read, which lets the callers check what follows them.
    size_t begin = at;
    int value = 0;
    while (at < text.size() && IsDigit(text[at]) && at - begin < 3)
        value = value * 10 + (text[at++] - '0');
    return at == begin || at - begin > 2 ? -1 : value;
}

std::optional<std::string> ReadChannelMapFile(const std::string& name, const std::filesystem::path& baseFolder,
                                              std::array<int, 16>& voiceChannel)
{
    std::optional<std::string> text;
    if (!name.empty())
        text = ReadFileBytes(platform::ResolveUserPath(name, baseFolder));
    // An empty name gets the same message as a file that can't be read; it comes from a -m with
    // nothing after it.
    if (!text)
        return Format("Cannot find Channel Mapping File:%s", name.c_str());
    return ReadChannelMapText(*text, name, voiceChannel);
}

} // namespace

std::optional<std::string> ReadChannelMapText(const std::string& text, const std::string& mapName,
                                              std::array<int, 16>& voiceChannel)
{
    TextLineReader lines(text);
    std::string line;
    while (lines.Next(line)) {
        line = Trimmed(platform::ToUpperAscii(line));
        if (!line.empty() && line.find_first_not_of('=') == std::string::npos)
            return Format("Error In Channel Mapping File:%s", mapName.c_str());
        if (line.rfind("TONE", 0) != 0 || line.size() < 5 || !IsDigit(line[4]))
            continue;
        // "tone12 =ch3" gives voice 12 and stops at the blank; the blanks up to "=" are skipped,
        // and the value "CH3" is read from its third character.
        size_t at = 4;
        int voice = SmallNumberAt(line, at);
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at == line.size() || line[at] != '=')
            return Format("Error In Channel Mapping File:%s", mapName.c_str());
        std::string value = Trimmed(line.substr(at + 1));
        if (value.empty())
            return Format("Error In Channel Mapping File:%s", mapName.c_str());
        at = 2;
        int channel = value.rfind("CH", 0) == 0 ? SmallNumberAt(value, at) : -1;
        // `at` must have reached the end of the value, so "CH3X" is refused although its number is
        // good.
        if (voice < 1 || voice > 16 || channel < 0 || channel > 15 || at != value.size())
            return Format("Unrecognized Command in Channel Mapping File:%s", mapName.c_str());
        // Voices count from 1 in the file and from 0 in the array. A later line for the same voice
        // wins, and voices without a line keep their channel.
        voiceChannel[voice - 1] = channel;
    }
    return std::nullopt;
}

std::optional<std::string> ParseZav2UviArguments(const std::vector<std::string>& arguments,
                                                 const std::filesystem::path& baseFolder,
                                                 Zav2UviOptions& options)
{
    size_t at = 0;
    for (; at < arguments.size() && arguments[at].rfind('-', 0) == 0; ++at) {
        std::string option = platform::ToUpperAscii(arguments[at]);
        if (option == "-4")
            options.voiceCount = 4;
        else if (option == "-I")
            options.showInstrument = true;
        else if (option == "-B")
            options.keepIllegalBeat = true;
        else if (option == "-K")
            options.implicitKey = true;
        else if (option == "-S")
            options.quiet = true;
        else if (option == "-M") {
            // The map name is the next argument, so `at` moves here as well as in the loop.
            std::string map = ++at < arguments.size() ? arguments[at] : std::string();
            if (auto error = ReadChannelMapFile(map, baseFolder, options.voiceChannel))
                return error;
        }
    }
    if (at == arguments.size())
        return std::string("No specifying File Name of .mid");
    options.midiPath = arguments[at];
    if (GetFileExtension(options.midiPath).empty())
        options.midiPath += ".mid";
    // Set before the second name is checked, so the score path is known even when that name is
    // refused.
    options.mldPath = ReplaceFileExtension(options.midiPath, ".mld");
    if (++at < arguments.size()) {
        if (arguments[at].rfind('-', 0) == 0)
            return Format("Cannot assign %s as file name", arguments[at].c_str());
        options.mldPath = arguments[at];
    }
    return std::nullopt;
}

} // namespace vawen

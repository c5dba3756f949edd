/*
 * Turns the files picked in a chooser into text for a Lu source and sets aside those the source
 * already lists. ChooseAudioEntries makes the entries and collects the repeats, which
 * RepeatedAudioMessage then words for the user. Carriage returns separate lines in both texts.
 */
#include "lu_project/audio_file_choice.h"

#include "paths/path_parts.h"
#include "platform/no_case.h"

#include <algorithm>

namespace shell {
namespace {

// Keeps the trailing separator: "/s/song.lu" gives "/s/". The subtraction relies on the name being
// the tail of the path.
std::string FolderOf(std::string_view path)
{
    const std::string_view name = GetFileNamePart(path);
    return std::string(path.substr(0, path.size() - name.size()));
}

} // namespace

AudioFileChoice ChooseAudioEntries(std::string_view luSource, const std::vector<std::string>& chosen,
                                   const std::vector<std::string>& existing)
{
    AudioFileChoice choice;
    if (chosen.empty())
        return choice;
    // The first pick decides for all, so the picks are expected to share one folder.
    const bool sameFolder = platform::PathEqualsNoCase(FolderOf(chosen.front()), FolderOf(luSource));
    for (const std::string& path : chosen) {
        const std::string entry = sameFolder ? std::string(GetFileNamePart(path)) : path;
        // Compared in the form that would be inserted: a listed "a.wav" does not match a pick
        // entered as "/o/a.wav".
        const bool listed = std::any_of(existing.begin(), existing.end(), [&entry](const std::string& e) {
            return platform::PathEqualsNoCase(e, entry);
        });
        if (listed) {
            choice.duplicates.push_back(entry);
            continue;
        }
        if (!choice.resultText.empty())
            choice.resultText += '\r';
        choice.resultText += entry;
    }
    return choice;
}

std::string RepeatedAudioMessage(const std::vector<std::string>& duplicates)
{
    if (duplicates.empty())
        return {};
    std::string text = duplicates.size() == 1
                           ? "The following selected audio file is repeated,that file will be ignored!\r"
                           : "The following selected audio files are repeated,those files will be ignored!\r";
    for (const std::string& entry : duplicates)
        text += entry + '\r';
    return text;
}

} // namespace shell

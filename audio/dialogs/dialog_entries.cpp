/*
 * Runs the installed set of dialogs for the host and turns each choice into a path or a result
 * code. The three entries share `installed`, and while it is null each answers as cancelled. Path
 * lengths are checked against the host's buffer size before a copy, so a path goes out whole or
 * not at all.
 */
#include "dialogs/dialog_entries.h"

#include "dialogs/conversion_dialogs.h"
#include "dispatcher/entry_guard.h"
#include "dispatcher/tool_runners.h"
#include "hostif/wave_host_interface.h"
#include "platform/paths.h"

#include <cstring>
#include <filesystem>

namespace vawen {
namespace {

ConversionDialogs* installed = nullptr;

// Copies `text` with its NUL when it fits a host path buffer.
bool CopyWhole(const std::string& text, char* buffer)
{
    // The NUL needs a place too, so the longest text that fits has WAVE_HOST_PATH_BUFFER_SIZE - 1
    // characters.
    if (text.size() >= WAVE_HOST_PATH_BUFFER_SIZE)
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// The image as the splitter finds it; a relative name belongs to the
// current folder.
std::string AbsoluteImagePath(const std::string& typed)
{
    // With an error code absolute() reports a failure here instead of throwing, and the name then
    // stays as typed.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(platform::ResolveUserPath(typed), ec);
    return ec ? typed : absolute.string();
}

} // namespace

void InstallConversionDialogs(ConversionDialogs* dialogs)
{
    installed = dialogs;
}

const char* ShowZav2UviDialog()
{
    static char midiPath[WAVE_HOST_PATH_BUFFER_SIZE];
    return GuardedEntry("show", "the ZAV2UVI dialog", static_cast<const char*>(nullptr), [&]() -> const char* {
        if (!installed)
            return nullptr;
        std::optional<std::string> chosen = installed->ChooseMidiFile();
        return chosen && CopyWhole(*chosen, midiPath) ? midiPath : nullptr;
    });
}

int ShowBinSplitDialog(char* binPath)
{
    return GuardedEntry("show", "the Split .BIN dialog", kDialogCancel, [&] {
        if (!installed)
            return kDialogCancel;
        std::optional<BinSplitChoice> choice = installed->ChooseBinSplit();
        if (!choice)
            return kDialogCancel;
        const std::string image = AbsoluteImagePath(choice->binPath);
        // Checked before the splitter runs, so that no split is made whose path the host could not
        // be given. A null `binPath` skips both the check and the copy.
        if (binPath && image.size() >= WAVE_HOST_PATH_BUFFER_SIZE)
            return kDialogCancel;
        RunBinSplit(image.c_str(), choice->epromType);
        if (binPath)
            CopyWhole(image, binPath);
        return kDialogOk;
    });
}

int ShowWaveSplitDialog()
{
    return GuardedEntry("show", "the Wave Split dialog", kDialogCancel,
                        [] { return installed ? installed->ShowWaveSplit() : kDialogCancel; });
}

} // namespace vawen

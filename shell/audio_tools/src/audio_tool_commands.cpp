/*
 * Ties three menu commands to function entries held in one shared table. The enable rules read
 * that table and the log path anew at each call, and each command repeats its own rule before it
 * calls an entry. Zav2Uvi and Split end by reopening their log.
 */
#include "audio_tools/audio_tool_commands.h"

#include "binder/wave_host_table.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "platform/paths.h"

#include <filesystem>

namespace shell {

void AudioToolCommands::AddTo(CommandMap& commands)
{
    const auto state = [](bool enabled) { return CommandState{enabled, false}; };
    // The rules are stored as functions, not results, so a library bound or cleared later changes
    // the state without a new AddTo.
    commands.Add(ID_ZAV2UVI, [this] { OnZav2Uvi(); }, [this, state] { return state(Zav2UviEnabled()); });
    commands.Add(ID_SPLIT, [this] { OnSplit(); }, [this, state] { return state(SplitEnabled()); });
    commands.Add(ID_TOOLS_WAVE_SPLIT, [this] { OnWaveSplit(); }, [this, state] { return state(WaveSplitEnabled()); });
}

bool AudioToolCommands::Zav2UviEnabled() const
{
    const WaveEntrySlots& entries = WaveEntries();
    // An empty log path turns the command off. Both entries are needed because OnZav2Uvi calls one
    // right after the other.
    return *Zav2UviLogPath() && entries.zav2UviDialog && entries.runZav2Uvi;
}

bool AudioToolCommands::SplitEnabled() const
{
    return WaveEntries().binSplitDialog != nullptr;
}

bool AudioToolCommands::WaveSplitEnabled() const
{
    return WaveEntries().waveSplitDialog != nullptr;
}

void AudioToolCommands::OnZav2Uvi()
{
    if (!Zav2UviEnabled())
        return;
    const WaveEntrySlots& entries = WaveEntries();
    // Null means that no file was chosen; nothing is converted and the log stays as it is.
    const char* midiPath = entries.zav2UviDialog();
    if (!midiPath)
        return;
    entries.runZav2Uvi(midiPath);
    ReopenLog(Zav2UviLogPath());
}

void AudioToolCommands::OnSplit()
{
    if (!SplitEnabled())
        return;
    char binPath[WAVE_HOST_PATH_BUFFER_SIZE] = "";
    // Only 1 counts as OK. The buffer starts empty, so an OK that left no path is caught as well.
    if (WaveEntries().binSplitDialog(binPath) != 1 || !*binPath)
        return;
    // The splitter writes its log beside the image.
    const std::filesystem::path folder = std::filesystem::path(binPath).parent_path();
    ReopenLog(platform::ResolveUserPath("ERROR#XO.LOG", folder).string());
}

void AudioToolCommands::OnWaveSplit()
{
    if (WaveSplitEnabled())
        WaveEntries().waveSplitDialog();
}

void AudioToolCommands::ReopenLog(const std::string& path)
{
    // The close and the open use one resolved path, so both name the same file. The close comes
    // first, or the old window would still be there at the open.
    const std::string onDisk = platform::ResolveUserPath(path).string();
    documents_.CloseDocumentsWithPath(onDisk);
    documents_.OpenDocument(onDisk);
}

} // namespace shell

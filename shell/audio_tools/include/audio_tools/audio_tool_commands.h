// The main frame's commands that run the audio library's tools through the
// entries its handshake filled: Zav2Uvi (a MIDI file to a melody score),
// Split (a ROM image into EPROM parts) and Wave Split. The first two show
// their tool's log in the editor afterwards. Qt-free; the frame's command table takes
// them under the ids of commands/command_ids.h.
#pragma once

#include "build_commands/build_hosts.h"
#include "commands/command_target.h"

namespace shell {

class AudioToolCommands {
public:
    explicit AudioToolCommands(OpenDocuments& documents) : documents_(documents) {}

    // Enters the three commands with their enable rules; `commands` must not
    // outlive this object.
    void AddTo(CommandMap& commands);

    // Zav2Uvi only while the device settings enable its log; each command
    // only while the audio library gave its entries.
    bool Zav2UviEnabled() const;
    bool SplitEnabled() const;
    bool WaveSplitEnabled() const;

    // The chosen MIDI file is converted; ZAV2UVI.LOG, where the converter
    // wrote what it had to say, then opens anew in the editor.
    void OnZav2Uvi();
    // After OK the split's ERROR#XO.LOG beside the image opens anew.
    void OnSplit();
    // The dialog only: the names chosen there are not used.
    void OnWaveSplit();

private:
    // Closes every window of the log and opens the file again.
    void ReopenLog(const std::string& path);

    OpenDocuments& documents_;
};

} // namespace shell

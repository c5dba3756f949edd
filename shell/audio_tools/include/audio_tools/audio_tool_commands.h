// The main frame's commands that run the audio library's tools through the
// entries its handshake filled: Zav2Uvi (a MIDI file to a melody score),
// Split (a ROM image into EPROM parts) and Wave Split. Each shows the tool's
// log in the editor afterwards. Qt-free; the frame binds the ids to its
// actions and asks the enable rules on each update pass.
#pragma once

#include "build/build_hosts.h"

namespace shell {

enum AudioToolCommandId : int {
    ID_TOOLS_ZAV2UVI = 32810,
    ID_TOOLS_SPLIT = 32813,          // "Split" and the assembly menu's "Splitting"
    ID_TOOLS_WAVE_SPLIT = 32814,     // "Wave Split", beside "Split"
};

class AudioToolCommands {
public:
    explicit AudioToolCommands(OpenDocuments& documents) : documents_(documents) {}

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

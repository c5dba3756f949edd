// The QXPCM front end: turns a wave into a headerless unsigned 8-bit sample
// file (.OK), a short report (.INF) and the event tables of its cue labels
// "e1" to "e15". Its notes go to `console`.
#pragma once

#include "messages/host_messages.h"
#include "qxpcm/unsigned_samples.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace vawen {

enum class WaveToOkResult {
    Done,        // converted, every cue label legal
    IllegalCue,  // converted, some cue label illegal
    NotWave,     // not a wave: nothing written
    Failed,      // nothing usable written
};

constexpr size_t kMaxCuePoints = 1024;

enum class EventTableForm {
    TimingTokens,  // the seven tables of three-character tokens
    KeyValueLines, // the second build's six tables of key=value lines
};

struct EventTableOutput {
    EventTableForm form = EventTableForm::TimingTokens;
    // Where the key=value form leaves "noevent.dat" for a wave without
    // event cues.
    std::filesystem::path currentFolder;
};

WaveToOkResult ConvertWaveToOk(const std::string& wavePath, const std::string& okPath,
                               std::ostream& console, HostMessages& messages,
                               const EventTableOutput& tables = {});

} // namespace vawen

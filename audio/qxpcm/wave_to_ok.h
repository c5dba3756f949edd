// The QXPCM front end: turns a wave into a headerless unsigned 8-bit sample
// file (.OK), a short report (.INF) and the event timing tables of its cue
// labels "e1" to "e15". Its notes go to `console`.
#pragma once

#include "messages/host_messages.h"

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

WaveToOkResult ConvertWaveToOk(const std::string& wavePath, const std::string& okPath,
                               std::ostream& console, HostMessages& messages);

// A 16-bit sample as an unsigned 8-bit one: the high byte in offset binary.
constexpr uint8_t LinearToUnsigned8(int16_t sample)
{
    return static_cast<uint8_t>(((static_cast<uint16_t>(sample) + 32768u) >> 8) & 255u);
}

} // namespace vawen

// The cue-point front end: turns a wave into a headerless unsigned 8-bit
// sample file (.OK), a report (.INF, beside the wave) and the event-table
// file (.etb, beside the wave) that the event coder places its marks by.
#pragma once

#include "messages/host_messages.h"

#include <ostream>
#include <string>

namespace vawen {

enum class CuePointResult {
    Done,
    EventTableNotSaved, // converted, but there is no event table of this wave
    Failed,
};

std::string EventTableFilePath(const std::string& wavePath);

CuePointResult ConvertWaveWithCuePoints(const std::string& wavePath, const std::string& okPath,
                                        std::ostream& console, HostMessages& messages);

} // namespace vawen

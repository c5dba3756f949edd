// The event-table file (.etb) of the cue-point front end: the number of
// event cues, then one line "<frame> <code>" per event cue in position order.
#pragma once

#include "cue_points/cue_frames.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vawen {

struct EventFrame {
    int frame;
    int code;
};

// The text of the event cues among `cues` (LF line ends).
std::string EventTableFileText(const std::vector<CueRecord>& cues);

// The events of an .etb text, pairs whose code is not 1 to 15 dropped.
// Nothing when the text is not a count followed by that many pairs.
std::optional<std::vector<EventFrame>> ReadEventTableFile(std::string_view text);

} // namespace vawen

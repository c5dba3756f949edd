// The QXPCM coder with event marks. With events the samples go in frames of
// 32 numbered from 1: a frame with an event is its event word and 31 raw
// words, a frame before an event frame and the last frame are 32 raw words,
// and any other frame is coded as one block with the frame after it.
#pragma once

#include "cue_points/event_table_file.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vawen {

// `events` as ReadEventTableFile gives them (codes 1 to 15). Without events,
// or for a short input, the live coder's words.
std::vector<uint16_t> EncodeQxpcmWithEvents(const std::vector<uint8_t>& samples, const std::vector<EventFrame>& events,
                                            const std::function<void(size_t)>& progress = {});

} // namespace vawen

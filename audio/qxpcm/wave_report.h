// The .INF report that the front ends write beside a wave: which files, what
// sound, rate and resolution. Each front end adds its own closing line.
#pragma once

#include "wave/wave_file.h"

#include <string>
#include <string_view>

namespace vawen {

// The report up to the resolution line; `soundLine` is the front end's
// verdict on the channels ("\nMono   Sound." and the like).
std::string WaveReportHead(const std::string& wavePath, const std::string& okPath, std::string_view soundLine,
                           const WaveFormat& format);

} // namespace vawen

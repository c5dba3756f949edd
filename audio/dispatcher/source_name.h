// The first step of a conversion: from the name the host gives to the file
// to convert and its settings. A missing name may carry a suffix after its
// last underscore: "_PCM" keeps the whole wave as PCM, "_A" to "_F" pick
// delqo's integer Qbit, a number 1.0 to 2.0 telqo's fractional Qbit.
#pragma once

#include "dispatcher/wave_host_binding.h"

#include <optional>
#include <string>

namespace vawen {

struct ConversionRequest {
    std::string workingPath;
    bool integerQbit = false;
    int intQbit = 5;
    float floatQbit = 1.0f;
    bool builtInVoice = false;
};

// "A" 6, "B" 7, "C" 8, "D" 9, "E" 10, anything else 5; only the first character counts.
int QbitFromLetter(const char* letter);

// Nothing, after the reason was printed, when the file can't be had.
std::optional<ConversionRequest> ResolveSourceName(const KeptHost& host, const std::string& source,
                                                   HostMessages& messages);

} // namespace vawen

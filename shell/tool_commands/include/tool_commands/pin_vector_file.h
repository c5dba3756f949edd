// The pin-vector file (.SIL) an EPROM tester reads: a header (the program
// folder's template, or the built-in one for the data width), then the ROM
// image as address and data lines, then ".eom". Lines end in CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// `width` is the target ROM's data width in bits (6, 8, 12 or 16; any other
// gives the header lines without data). `image` is the binary as read; a
// .TM9 (`tm9`) starts with a 256-byte header that is skipped. `templateText`
// is the "Varlo.SIL" template, copied unchanged, when there is one.
std::string RenderPinVectorFile(int width, std::string_view image, bool tm9,
                                const std::optional<std::string>& templateText);

inline constexpr const char* kPinVectorTemplate = "Varlo.SIL";

} // namespace shell

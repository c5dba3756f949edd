// Which programs the stand-in's ICE runs (a test convention): it carries the
// TQ40K sample chip's model, so it runs programs built for a chip type of
// that family (CPU_TYPE TQ40K, any letter case, followed by anything) and
// refuses every other, as an ICE refuses a chip it does not carry.
#pragma once

#include <string>
#include <string_view>

namespace pelcon_sim {

inline constexpr std::string_view kChipFamily = "TQ40K";

// Empty when the ICE runs programs of `cpuType`; else the text that says why not.
std::string ChipRefusal(std::string_view cpuType);

} // namespace pelcon_sim

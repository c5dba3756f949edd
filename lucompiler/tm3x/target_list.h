// The bracketed target lists of the voice-family switch commands.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lubrik {

// A switch takes 16 targets at most: a 4-bit value selects among them.
constexpr size_t kMaxSwitchTargets = 16;

// "[t1/t2/...]" at the start of the text: the references of the targets
// (X gives "P/"), empty pieces skipped, appended to `out` as CountedTargets
// writes them; answers how many. What follows the "]" is not looked at.
// Nothing when the "]" is missing or a target is unknown (`out` then holds
// a part).
std::optional<size_t> AppendTargetList(std::string_view text, std::string& out);

} // namespace lubrik

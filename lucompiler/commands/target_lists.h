// The bracketed target lists of the switching commands: Pn?[abcd]:[...]
// and Mi:[...].
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lubrik {

// The items of a list "a/b/...", empty ones skipped.
std::vector<std::string_view> ListItems(std::string_view list);

// The items of "t1/t2/..." (empty ones skipped) appended to `text` as
// their codes (AppendTargetCode): a count byte, then each code followed by
// '@'; answers how many. Nothing when one does not resolve (`text` then
// holds a part).
std::optional<size_t> AppendCountedTargets(std::string_view items, std::string& text);

// "[t1/t2/...]" (empty items skipped) appended to `text` as
// AppendCountedTargets writes it. False when a target does not resolve,
// the ']' is missing or the list is empty (`text` then holds a part); more
// than 16 targets also report LU0095 with the whole command text.
bool AppendListedTargets(int line, std::string_view command, std::string_view list, std::string& text);

} // namespace lubrik

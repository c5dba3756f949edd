/*
 * Cuts out the text between a leading "[" and the first "]" and has AppendCountedTargets encode
 * and count it.
 */
#include "tm3x/target_list.h"

#include "commands/target_lists.h"

namespace lubrik {

std::optional<size_t> AppendTargetList(std::string_view text, std::string& out)
{
    const size_t close = text.find(']');
    if (text.empty() || text[0] != '[' || close == std::string_view::npos)
        return std::nullopt;
    return AppendCountedTargets(text.substr(1, close - 1), out);
}

} // namespace lubrik

#include "tm3x/target_list.h"

#include "commands/target_lists.h"

namespace lubrik {

std::optional<std::vector<std::string>> ReadTargetList(std::string_view text)
{
    const size_t close = text.find(']');
    if (text.empty() || text[0] != '[' || close == std::string_view::npos)
        return std::nullopt;
    return ResolveTargetItems(text.substr(1, close - 1));
}

} // namespace lubrik

#include "checks/locate_label_names.h"

namespace lubrik {

std::vector<std::string_view> DeclaredLocateLabels(std::string_view text)
{
    constexpr std::string_view kMarker = "LOCATE_";
    constexpr std::string_view kWord = kMarker.substr(0, kMarker.size() - 1);
    std::vector<std::string_view> names;
    // A declaration is the marker and a name of one byte at least; most
    // commands are shorter and need no search.
    if (text.size() <= kMarker.size())
        return names;
    size_t from = 0;
    // '_' is much rarer than 'L' in commands: find it, then look behind it.
    size_t underscore;
    while ((underscore = text.find('_', from + kWord.size())) != std::string_view::npos) {
        const size_t at = underscore - kWord.size();
        if (text.substr(at, kWord.size()) != kWord) {
            from = at + 1;
            continue;
        }
        const bool declares = at == 0 || text[at - 1] == '[' || text[at - 1] == '/';
        from = at + kMarker.size();
        if (!declares)
            continue;
        size_t end = text.find_first_of("]/", from);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > from)
            names.push_back(text.substr(from, end - from));
        from = end;
    }
    return names;
}

} // namespace lubrik

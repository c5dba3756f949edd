#include "checks/locate_label_names.h"

namespace lubrik {

std::vector<std::string_view> DeclaredLocateLabels(std::string_view text)
{
    constexpr std::string_view kMarker = "LOCATE_";
    std::vector<std::string_view> names;
    size_t from = 0;
    while ((from = text.find(kMarker, from)) != std::string_view::npos) {
        const bool declares = from == 0 || text[from - 1] == '[' || text[from - 1] == '/';
        from += kMarker.size();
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

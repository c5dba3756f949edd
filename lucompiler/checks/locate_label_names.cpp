#include "checks/locate_label_names.h"
#include "reader/eight_bytes.h"

#include <bit>
#include <cstdint>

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

bool HoldsLocateMarker(std::string_view text)
{
    constexpr std::string_view kMarker = "LOCATE_";
    const char* const bytes = text.data();
    const size_t size = text.size();
    // The marker as the high seven bytes of a word: compared at once with
    // the seven bytes that end at an underscore.
    const uint64_t kMarkerWord = eight_bytes::Load("?LOCATE_");
    const auto endsMarker = [&](size_t underscore) {
        if (underscore >= kMarker.size())
            return (eight_bytes::Load(bytes + underscore - kMarker.size()) >> 8) == kMarkerWord >> 8;
        return underscore + 1 == kMarker.size() && text.starts_with(kMarker);
    };
    // Underscores are looked for eight bytes at a time: rarer than the 'L'.
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        uint64_t underscores = eight_bytes::ZeroBytes(eight_bytes::Load(bytes + at) ^ eight_bytes::Spread('_'));
        for (; underscores != 0; underscores &= underscores - 1)
            if (endsMarker(at + std::countr_zero(underscores) / 8))
                return true;
    }
    for (; at < size; ++at)
        if (bytes[at] == '_' && endsMarker(at))
            return true;
    return false;
}

} // namespace lubrik

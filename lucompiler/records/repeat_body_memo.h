// The repeat groups whose bodies were translated whole, with codes that
// follow from their texts: a later group of the same text, where the pass
// stands in the same state, shares those codes in a body of its own
// instead of translating its commands again.
#pragma once

#include "records/command_list.h"
#include "records/name_index.h"
#include "records/records.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lubrik {

class RepeatBodyMemo {
public:
    // The body (an extra path) kept for the group's text whose codes may be
    // handed on where the pass stands now, or null. followsFromText(code)
    // tells that for the body's first code: its kind was asked when kept.
    template <typename FollowsFromText>
    const CPath* Find(std::string_view text, const PathList& extraPaths, const CommandList& commands,
                      const FollowsFromText& followsFromText)
    {
        // The lists were cleared for another compile.
        if (extraPaths.size() < extraPaths_) {
            groups_.clear();
            index_.Clear();
        }
        extraPaths_ = extraPaths.size();
        const int position = index_.Find(groups_, text);
        if (position == 0)
            return nullptr;
        const int path = groups_[position - 1].path;
        if (path > static_cast<int>(extraPaths.size()))
            return nullptr;
        const CPath& earlier = extraPaths[path - 1];
        if (earlier.first < 1 || earlier.last > static_cast<int>(commands.size()) ||
            !followsFromText(commands[earlier.first - 1].code))
            return nullptr;
        return &earlier;
    }

    // A body translated without a message whose every code follows from its text.
    void Keep(std::string_view text, int path) { groups_.push_back({std::string(text), path}); }

private:
    struct Group {
        std::string name; // the group's text
        int path;         // 1-based in the extra paths
    };
    std::vector<Group> groups_;
    NameIndex index_;
    size_t extraPaths_ = 0; // the extra paths at the last look-up
};

} // namespace lubrik

// Position by name in an append-only record list. The index catches up with
// records appended since the last look-up, so scripts with many definitions
// stay linear; the list itself keeps its order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lubrik {

class NameIndex {
public:
    // The 1-based position of the first record of that name, or 0. `key`
    // names the member that holds the name (`name` unless told otherwise).
    template <typename Records> int Find(const Records& records, std::string_view name)
    {
        return Find(records, name, &Records::value_type::name);
    }

    template <typename Records, typename Key> int Find(const Records& records, std::string_view name, Key key)
    {
        if (records.size() < indexed_)
            Clear();
        for (; indexed_ < records.size(); ++indexed_)
            positions_.try_emplace(records[indexed_].*key, static_cast<int>(indexed_) + 1);
        auto found = positions_.find(name);
        return found == positions_.end() ? 0 : found->second;
    }

    void Clear()
    {
        positions_.clear();
        indexed_ = 0;
    }

private:
    // Looks names up as views, without a string made for each look-up.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, int, NameHash, std::equal_to<>> positions_;
    size_t indexed_ = 0;
};

} // namespace lubrik

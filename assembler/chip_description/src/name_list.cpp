/*
 * Stores each name once, with its first spelling, and finds it again through an upper-case index.
 * Entries are only appended, so an index stays good for the life of the list.
 */
#include "name_list.h"

#include "chip_description/chip_description.h"
#include "platform/no_case.h"

namespace assembler::sym {

int NameList::Find(std::string_view name) const
{
    auto found = index_.find(platform::ToUpperAscii(name));
    return found == index_.end() ? -1 : found->second;
}

int NameList::FindOrAdd(std::string_view name)
{
    int index = Find(name);
    if (index >= 0)
        return index;
    if (entries_.size() >= kMaxChipNames)
        return -1;
    index = static_cast<int>(entries_.size());
    entries_.push_back({std::string(name), {}, -1});
    index_.emplace(platform::ToUpperAscii(name), index);
    return index;
}

bool NameList::HasRoom(size_t names, size_t codes) const
{
    // Codes may run up to kLastCode itself: with nextCode_ at 0xEFFF one more code fits and two do
    // not.
    return entries_.size() + names <= kMaxChipNames && nextCode_ + codes <= kLastCode + 1;
}

} // namespace assembler::sym

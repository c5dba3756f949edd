/*
 * Keeps the save of the items' start values to one per source and finds the chip item for a row
 * name.
 */
#include "register_list/register_list_source.h"

#include <cctype>

namespace views {

void RegisterListSource::SaveItemValuesOnce()
{
    if (itemValuesSaved_)
        return;
    // Never cleared, so views that share the source share one save.
    itemValuesSaved_ = true;
    SaveItemValues();
}

std::optional<std::uint32_t> MatchChipItem(RegisterListSource& source, std::string_view rowName)
{
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    const std::uint32_t count = source.ItemCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::string item = source.ItemName(index);
        // This also keeps rowName[i] in range below; "tm" fits "TMR", but "TMR0" is passed over.
        if (item.empty() || item.size() > rowName.size())
            continue;
        bool same = true;
        for (size_t i = 0; same && i < item.size(); ++i)
            same = lower(item[i]) == lower(rowName[i]);
        if (same)
            return index;
    }
    return std::nullopt;
}

} // namespace views

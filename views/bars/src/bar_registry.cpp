/*
 * Saves or loads the layout of the registered bars as one run of words: version, bar count, then
 * per bar its id, six size words and whatever its SerializeLayout adds. Exchange writes or reads,
 * so one routine serves both directions. Loading stops at the first mismatch, and bars loaded
 * before it keep their new values.
 */
#include "bars/bar_registry.h"

namespace views {

bool SerializeBarSizes(SizingBarLayout& bar, LayoutArchive& archive)
{
    std::int32_t id = bar.ControlId();
    // When storing, Exchange leaves `id` alone and the comparison holds; when loading, it refuses
    // a record meant for another bar.
    if (!archive.Exchange(id) || id != bar.ControlId())
        return false;
    // Read into copies: a short or out-of-range record leaves the sizes as they were.
    BarSize* sizes[] = {&bar.HorzSize(), &bar.VertSize(), &bar.FloatSize()};
    BarSize values[3];
    for (int i = 0; i < 3; ++i) {
        values[i] = *sizes[i];
        if (!archive.Exchange(values[i].cx) || !archive.Exchange(values[i].cy))
            return false;
        const auto inRange = [](std::int32_t extent) { return extent >= 0 && extent <= CBarRegistry::kMaxBarExtent; };
        if (!archive.IsStoring() && (!inRange(values[i].cx) || !inRange(values[i].cy)))
            return false;
    }
    if (archive.IsStoring())
        return bar.SerializeLayout(archive);
    for (int i = 0; i < 3; ++i)
        *sizes[i] = values[i];
    bar.SizesLoaded();
    return bar.SerializeLayout(archive);
}

bool CBarRegistry::Serialize(LayoutArchive& archive)
{
    std::int32_t version = kLayoutVersion;
    std::int32_t count = static_cast<std::int32_t>(bars_.size());
    if (!archive.Exchange(version) || version != kLayoutVersion)
        return false;
    if (!archive.Exchange(count) || count != static_cast<std::int32_t>(bars_.size()))
        return false;
    for (SizingBarLayout* bar : bars_) {
        if (!SerializeBarSizes(*bar, archive))
            return false;
    }
    return true;
}

} // namespace views

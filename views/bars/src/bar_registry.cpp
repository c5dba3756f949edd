#include "bars/bar_registry.h"

namespace views {

bool SerializeBarSizes(SizingBarLayout& bar, LayoutArchive& archive)
{
    std::int32_t id = bar.ControlId();
    if (!archive.Exchange(id) || id != bar.ControlId())
        return false;
    for (BarSize* size : {&bar.HorzSize(), &bar.VertSize(), &bar.FloatSize()}) {
        // Read into a copy: a short archive leaves the size as it was.
        BarSize value = *size;
        if (!archive.Exchange(value.cx) || !archive.Exchange(value.cy))
            return false;
        *size = value;
    }
    if (!archive.IsStoring())
        bar.SizesLoaded();
    return bar.SerializeLayout(archive);
}

void CBarRegistry::Serialize(LayoutArchive& archive)
{
    std::int32_t version = kLayoutVersion;
    std::int32_t count = static_cast<std::int32_t>(bars_.size());
    if (!archive.Exchange(version) || version != kLayoutVersion)
        return;
    if (!archive.Exchange(count) || count != static_cast<std::int32_t>(bars_.size()))
        return;
    for (SizingBarLayout* bar : bars_) {
        if (!SerializeBarSizes(*bar, archive))
            return;
    }
}

} // namespace views

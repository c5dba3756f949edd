// The registry of every sizing bar of the frame, in the order the bars were
// created, and its archive: the layout version, the bar count, then per bar
// its control id, its three sizes and its own layout data. Loading stops at
// the first word that does not match or is out of range, and says so; the
// caller decides what to do with what a bad archive changed. Qt-free.
#pragma once

#include "bars/layout_archive.h"

#include <vector>

namespace views {

struct BarSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const BarSize&) const = default;
};

// What the registry archives of a bar.
class SizingBarLayout {
public:
    virtual ~SizingBarLayout() = default;
    virtual int ControlId() const = 0;
    // Docked at the top or bottom, at the left or right, floating.
    virtual BarSize& HorzSize() = 0;
    virtual BarSize& VertSize() = 0;
    virtual BarSize& FloatSize() = 0;
    // The bar's own layout data; false stops the archiving.
    virtual bool SerializeLayout(LayoutArchive&) { return true; }
    // The loaded sizes are to be applied.
    virtual void SizesLoaded() {}
};

// One bar's record; false stops the archiving.
bool SerializeBarSizes(SizingBarLayout& bar, LayoutArchive& archive);

class CBarRegistry {
public:
    static constexpr std::int32_t kLayoutVersion = 18;
    // No bar is larger than this many pixels either way.
    static constexpr std::int32_t kMaxBarExtent = 32767;

    // Bars are added as they are created and stay for the run.
    void Add(SizingBarLayout& bar) { bars_.push_back(&bar); }
    const std::vector<SizingBarLayout*>& Bars() const { return bars_; }
    // True when the version, the bar count and every bar's record matched.
    bool Serialize(LayoutArchive& archive);

private:
    std::vector<SizingBarLayout*> bars_;
};

} // namespace views

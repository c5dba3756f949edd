// The bitmap editor's segment work on the picture: assigning a dark region
// to the current SEG/COM pair, taking it back, and what the canvas shows.
// Assigned regions are whitened in the background; the "others" image holds
// every segment but the current one. Qt-free.
#pragma once

#include "lcd_layout/bmp_info.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace views {

// What a picture pixel shows.
enum class BitmapPixel : std::uint8_t { kWhite, kUnassigned, kOtherSegment, kCurrentSegment };

class BitmapSegments {
public:
    BitmapSegments(BMP_INFO& info, MonoBitmap& background);

    // A new current pair: the others image is built again.
    void SelectCurrent(std::uint32_t index);
    std::uint32_t Current() const { return current_; }

    // Assigns the region under the dot to the current pair: an unassigned
    // dark region, or a region of another segment; with `moveTool` a dot
    // already in the current segment counts as done. True when it succeeded.
    bool Assign(int x, int y, bool moveTool);
    // Takes the region under the dot out of the current segment, else out of
    // the first other segment that holds it, and darkens it in the background.
    bool Remove(int x, int y);

    // The first segment in index order that is dark at the dot.
    std::optional<std::uint32_t> SegmentAt(int x, int y) const;
    BitmapPixel PixelAt(int x, int y) const;
    const MonoBitmap& Others() const { return others_; }

private:
    // Flood-fills the region of (x, y) out of `from`; the region, dark, or
    // nothing when the dot is white there.
    std::optional<MonoBitmap> TakeRegion(MonoBitmap& from, int x, int y) const;
    void AddToCurrent(const MonoBitmap& region);
    // The first segment but the current one that holds the dot.
    MonoBitmap* OtherSegmentAt(int x, int y);

    BMP_INFO& info_;
    MonoBitmap& background_;
    MonoBitmap others_;
    std::uint32_t current_ = 0;
};

} // namespace views

/*
 * Moves dark regions of the LCD picture between the background, where they are unassigned, and the
 * segment bitmaps in info_. TakeRegion whitens a whole 4-connected region in one bitmap, and its
 * caller then darkens it in another. others_ caches the union of the segments other than the
 * selected one: SelectCurrent rebuilds it, and Assign and Remove whiten in it what they take from
 * another segment.
 */
#include "lcd_layout/bitmap_segments.h"

namespace views {

BitmapSegments::BitmapSegments(BMP_INFO& info, MonoBitmap& background)
    : info_(info), background_(background), others_(background.Width(), background.Height())
{
    SelectCurrent(0);
}

void BitmapSegments::SelectCurrent(std::uint32_t index)
{
    current_ = index;
    others_.FillWhite();
    for (const std::optional<MonoBitmap>& segment : info_.elements) {
        if (segment)
            others_.Apply(RasterOp::kAnd, *segment);
    }
    // Whitening the current segment last keeps a dot that it shares with another segment out of
    // others_, so PixelAt does not report it as kOtherSegment.
    if (const MonoBitmap* current = info_.At(current_))
        others_.Apply(RasterOp::kMergePaint, *current);
}

std::optional<MonoBitmap> BitmapSegments::TakeRegion(MonoBitmap& from, int x, int y) const
{
    // For a row with bits 0 1 0, filling at the first dot leaves 1 1 0; NOT that OR the old bits
    // is 0 1 1, so just the filled dot is dark.
    MonoBitmap before = from;
    if (!from.FloodFillWhite(x, y))
        return std::nullopt;
    // Dark where the bitmap was dark before and is white now.
    before.Apply(RasterOp::kMergePaint, from);
    return before;
}

void BitmapSegments::AddToCurrent(const MonoBitmap& region)
{
    if (current_ >= info_.elements.size())
        info_.elements.resize(current_ + 1);
    std::optional<MonoBitmap>& current = info_.elements[current_];
    if (current)
        current->Apply(RasterOp::kAnd, region);
    else
        current = region;
}

MonoBitmap* BitmapSegments::OtherSegmentAt(int x, int y)
{
    for (std::uint32_t index = 0; index < info_.elements.size(); ++index) {
        MonoBitmap* segment = info_.At(index);
        if (index != current_ && segment && segment->IsDark(x, y))
            return segment;
    }
    return nullptr;
}

bool BitmapSegments::Assign(int x, int y, bool moveTool)
{
    if (std::optional<MonoBitmap> region = TakeRegion(background_, x, y)) {
        AddToCurrent(*region);
        return true;
    }
    if (const MonoBitmap* current = info_.At(current_); moveTool && current && current->IsDark(x, y))
        return true;
    MonoBitmap* other = OtherSegmentAt(x, y);
    if (!other)
        return false;
    // The dot is dark in this segment, so the region has a value. It is taken before AddToCurrent,
    // which may resize the elements and leave the pointer dangling.
    std::optional<MonoBitmap> region = TakeRegion(*other, x, y);
    others_.Apply(RasterOp::kMergePaint, *region);
    AddToCurrent(*region);
    return true;
}

bool BitmapSegments::Remove(int x, int y)
{
    std::optional<MonoBitmap> region;
    if (MonoBitmap* current = info_.At(current_))
        region = TakeRegion(*current, x, y);
    // others_ leaves out the current segment, so it changes just when the region comes from
    // another one.
    if (!region) {
        MonoBitmap* other = OtherSegmentAt(x, y);
        if (!other)
            return false;
        region = TakeRegion(*other, x, y);
        others_.Apply(RasterOp::kMergePaint, *region);
    }
    background_.Apply(RasterOp::kAnd, *region);
    return true;
}

std::optional<std::uint32_t> BitmapSegments::SegmentAt(int x, int y) const
{
    for (std::uint32_t index = 0; index < info_.elements.size(); ++index) {
        const MonoBitmap* segment = info_.At(index);
        if (segment && segment->IsDark(x, y))
            return index;
    }
    return std::nullopt;
}

BitmapPixel BitmapSegments::PixelAt(int x, int y) const
{
    if (background_.IsDark(x, y))
        return BitmapPixel::kUnassigned;
    if (others_.IsDark(x, y))
        return BitmapPixel::kOtherSegment;
    if (const MonoBitmap* current = info_.At(current_); current && current->IsDark(x, y))
        return BitmapPixel::kCurrentSegment;
    return BitmapPixel::kWhite;
}

} // namespace views

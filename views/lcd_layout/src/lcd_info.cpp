/*
 * Reads and writes the dot layout and maps element indices to SEG/COM pairs. The layout block
 * comes first and yields the split, since its COM field can carry a COM count as well. After it
 * come one more word, an element count and one object per element, null where there is no list.
 * Load needs the split from the block to decide which lists to keep, and Resplit moves lists
 * already loaded to another split.
 */
#include "lcd_layout/lcd_info.h"

#include "bars/layout_archive.h"

namespace views {
namespace {

constexpr std::uint32_t kComCountMarker = 65535;
constexpr std::uint32_t kMaxElements = 256u << 9;
constexpr char kDotListClass[] = "CDWordArray";

} // namespace

std::uint32_t ComIndexWidth(std::uint32_t comCount)
{
    // Counts the shifts until nothing is left: 16, 8, 4, 2, 1 gives 5, and a count of 0 gives 0.
    std::uint32_t width = 0;
    for (; comCount != 0; comCount >>= 1)
        ++width;
    return width;
}

void StoreLayoutBlock(LayoutArchive& archive, const LcdLayoutFields& layout, const ComSplit& split)
{
    // Both members are compared because SetCount(32) gives width 6, not the default 5, and such a
    // split has to be stored with its count. COM 5 with a count of 16 is written as 16 << 16 | 5 =
    // 1048581.
    const bool defaultSplit = split.count == kDefaultComCount && split.width == kDefaultComWidth;
    archive.Write32(layout.width);
    archive.Write32(layout.height);
    archive.Write32(layout.seg);
    archive.Write32(defaultSplit ? layout.com : (layout.com & 0xFFFF) | split.count << 16);
    archive.Write32(layout.zoom);
    archive.Write32(layout.simZoom);
}

bool LoadLayoutBlock(LayoutArchive& archive, LcdLayoutFields& layout, ComSplit& split)
{
    LcdLayoutFields loaded;
    if (!archive.Read32(loaded.width) || !archive.Read32(loaded.height) || !archive.Read32(loaded.seg)
        || !archive.Read32(loaded.com) || !archive.Read32(loaded.zoom) || !archive.Read32(loaded.simZoom))
        return false;
    ComSplit loadedSplit;
    // 1048581 splits into count 16 and COM 5. 65535 itself gives count 0 and is refused, and
    // smaller values mean the default split.
    if (loaded.com >= kComCountMarker) {
        const std::uint32_t count = loaded.com >> 16;
        if (count < kMinComCount || count > kMaxComCount)
            return false;
        loadedSplit.SetCount(count);
        loaded.com &= 0xFFFF;
    }
    layout = loaded;
    split = loadedSplit;
    return true;
}

DotList& LCD_INFO::Make(std::uint32_t index)
{
    // Growing the table moves the pointers but not the lists, so a reference returned earlier
    // stays valid.
    if (index >= elements.size())
        elements.resize(index + 1);
    if (!elements[index])
        elements[index] = std::make_unique<DotList>();
    return *elements[index];
}

bool LCD_INFO::Serialize(LayoutArchive& archive, ComSplit& split)
{
    if (!archive.IsStoring())
        return Load(archive, split);
    Store(archive, split);
    return true;
}

void LCD_INFO::Store(LayoutArchive& archive, const ComSplit& split) const
{
    StoreLayoutBlock(archive, layout, split);
    archive.Write32(0);
    archive.WriteCount(static_cast<std::uint32_t>(elements.size()));
    for (const std::unique_ptr<DotList>& list : elements) {
        if (!list) {
            archive.WriteNullObject();
            continue;
        }
        archive.WriteObjectOf(kDotListClass, 0);
        archive.WriteCount(static_cast<std::uint32_t>(list->size()));
        for (std::uint32_t dot : *list)
            archive.Write32(dot);
    }
}

bool LCD_INFO::Load(LayoutArchive& archive, ComSplit& split)
{
    Clear();
    ComSplit loadedSplit;
    std::uint32_t reserved = 0;
    std::uint32_t count = 0;
    // The layout fields are taken over once their block is read, while split and elements wait for
    // the end; a later failure leaves the new fields without lists.
    if (!LoadLayoutBlock(archive, layout, loadedSplit) || !archive.Read32(reserved) || !archive.ReadCount(count)
        || count > kMaxElements || count > archive.Remaining() / 2)
        return false;
    std::vector<std::unique_ptr<DotList>> loaded(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        const LayoutArchive::ObjectTag tag = archive.ReadObjectOf(kDotListClass, 0);
        if (tag == LayoutArchive::ObjectTag::kBad)
            return false;
        if (tag == LayoutArchive::ObjectTag::kNull)
            continue;
        std::uint32_t dots = 0;
        // A dot takes 4 bytes, so this bound also ensures that the Read32 calls below have data.
        if (!archive.ReadCount(dots) || dots > archive.Remaining() / 4)
            return false;
        auto list = std::make_unique<DotList>(dots);
        for (std::uint32_t& dot : *list)
            archive.Read32(dot);
        if (loadedSplit.Holds(index))
            loaded[index] = std::move(list);
    }
    elements = std::move(loaded);
    split = loadedSplit;
    return true;
}

void LCD_INFO::Resplit(const ComSplit& from, const ComSplit& to)
{
    // A new table is needed because targets can fall on indices not yet visited. From width 5 to
    // 6, SEG 3 COM 2 goes from 98 to 194, where SEG 6 COM 2 stood before.
    std::vector<std::unique_ptr<DotList>> moved;
    for (std::uint32_t index = 0; index < elements.size(); ++index) {
        if (!elements[index] || !from.Holds(index))
            continue;
        const std::uint32_t seg = from.SegOf(index);
        const std::uint32_t com = from.ComOf(index);
        if (com >= to.count)
            continue;
        const std::uint32_t target = to.Index(seg, com);
        if (target >= moved.size())
            moved.resize(target + 1);
        moved[target] = std::move(elements[index]);
    }
    elements = std::move(moved);
}

} // namespace views

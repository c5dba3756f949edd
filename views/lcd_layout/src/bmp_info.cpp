/*
 * Stores and loads a segment bitmap set: the layout block, three picture words, the background's
 * bits, then an element count and for each element a presence flag, followed by bits when it is
 * set. Serialize picks Store or Load by the archive's direction. A bitmap takes byteSize bytes in
 * the archive, whatever its own rows need. Load reads into locals and hands them over at the end,
 * so a failure leaves the caller's layout, split and background as they were.
 */
#include "lcd_layout/bmp_info.h"

#include "bars/layout_archive.h"

namespace views {
namespace {

// 256 SEG lines times the 9-bit index that a COM count of 256 needs: 131072 elements.
constexpr std::uint32_t kMaxElements = 256u << 9;
// Pictures larger than this in either direction are no LCD picture.
constexpr std::uint32_t kMaxPictureSide = 0x8000;

void StoreBits(LayoutArchive& archive, const MonoBitmap& bitmap, std::uint32_t byteSize)
{
    // MonoBitmap pads rows to 2 bytes, while byteSize may count 4-byte rows. For 10 x 8 dots that
    // is 16 bytes kept and 32 written, with the zeros after the last row.
    std::vector<std::uint8_t> bits = bitmap.Bits();
    bits.resize(byteSize, 0);
    archive.WriteBytes(bits.data(), bits.size());
}

bool LoadBits(LayoutArchive& archive, MonoBitmap& bitmap, std::uint32_t byteSize)
{
    std::vector<std::uint8_t> bits(byteSize);
    if (!archive.ReadBytes(bits.data(), bits.size()))
        return false;
    bitmap.SetBits(bits.data(), bits.size());
    return true;
}

} // namespace

MonoBitmap* BMP_INFO::At(std::uint32_t index)
{
    return index < elements.size() && elements[index] ? &*elements[index] : nullptr;
}

const MonoBitmap* BMP_INFO::At(std::uint32_t index) const
{
    return index < elements.size() && elements[index] ? &*elements[index] : nullptr;
}

bool BMP_INFO::Serialize(LayoutArchive& archive, LcdLayoutFields& layout, ComSplit& split, MonoBitmap& background)
{
    if (!archive.IsStoring())
        return Load(archive, layout, split, background);
    Store(archive, layout, split, background);
    return true;
}

void BMP_INFO::Store(LayoutArchive& archive, const LcdLayoutFields& layout, const ComSplit& split,
                     const MonoBitmap& background) const
{
    StoreLayoutBlock(archive, layout, split);
    archive.Write32(byteSize);
    archive.Write32(planes);
    archive.Write32(bitsPerPixel);
    StoreBits(archive, background, byteSize);
    archive.Write32(static_cast<std::uint32_t>(elements.size()));
    for (const std::optional<MonoBitmap>& element : elements) {
        archive.Write32(element ? 1 : 0);
        if (element)
            StoreBits(archive, *element, byteSize);
    }
    archive.Write32(0);
}

bool BMP_INFO::Load(LayoutArchive& archive, LcdLayoutFields& layout, ComSplit& split, MonoBitmap& background)
{
    Clear();
    LcdLayoutFields loadedLayout;
    ComSplit loadedSplit;
    std::uint32_t loadedSize = 0;
    std::uint32_t loadedPlanes = 0;
    std::uint32_t loadedBits = 0;
    if (!LoadLayoutBlock(archive, loadedLayout, loadedSplit) || !archive.Read32(loadedSize)
        || !archive.Read32(loadedPlanes) || !archive.Read32(loadedBits))
        return false;
    const std::uint32_t width = loadedLayout.width;
    const std::uint32_t height = loadedLayout.height;
    // The side limits are tested before the cast to int and the product, so RowBytes x height is
    // at most 4096 x 32768. The bound by the data left keeps the buffer in LoadBits no larger than
    // the archive.
    if (loadedPlanes != 1 || loadedBits != 1 || width == 0 || height == 0 || width > kMaxPictureSide
        || height > kMaxPictureSide || loadedSize < MonoBitmap::RowBytes(static_cast<int>(width)) * height
        || loadedSize > archive.Remaining())
        return false;
    MonoBitmap loadedBackground(static_cast<int>(width), static_cast<int>(height));
    std::uint32_t count = 0;
    // An element takes at least its 4-byte flag, so a larger count cannot be backed by data.
    if (!LoadBits(archive, loadedBackground, loadedSize) || !archive.Read32(count) || count > kMaxElements
        || count > archive.Remaining() / 4)
        return false;
    std::vector<std::optional<MonoBitmap>> loaded(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        std::uint32_t present = 0;
        if (!archive.Read32(present))
            return false;
        if (present == 0)
            continue;
        MonoBitmap bitmap(static_cast<int>(width), static_cast<int>(height));
        // The bits are read even for an index that the split does not hold, since the next flag
        // follows them.
        if (!LoadBits(archive, bitmap, loadedSize))
            return false;
        if (loadedSplit.Holds(index))
            loaded[index] = std::move(bitmap);
    }
    byteSize = loadedSize;
    planes = loadedPlanes;
    bitsPerPixel = loadedBits;
    elements = std::move(loaded);
    layout = loadedLayout;
    split = loadedSplit;
    background = std::move(loadedBackground);
    return true;
}

} // namespace views

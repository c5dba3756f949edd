// BMP_INFO: the segment bitmap set of the bitmap editor, one monochrome
// bitmap of the whole picture per SEG/COM pair, and the picture itself, as
// kept in a bitmap set file (.BMS; older sets carry .LCD). Qt-free.
#pragma once

#include "lcd_layout/lcd_info.h"
#include "lcd_layout/mono_bitmap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace views {

inline constexpr std::uint32_t kMinBitmapElements = 8192;

class BMP_INFO {
public:
    std::uint32_t byteSize = 0; // the bytes of one bitmap's bits in the file
    std::uint32_t planes = 1;
    std::uint32_t bitsPerPixel = 1;
    // Index = element index; a segment's pixels are dark.
    std::vector<std::optional<MonoBitmap>> elements;

    void Clear() { elements.clear(); }
    MonoBitmap* At(std::uint32_t index);
    const MonoBitmap* At(std::uint32_t index) const;

    // The file with the layout block, the background picture and every
    // element, stored or loaded by the archive's direction.
    bool Serialize(LayoutArchive& archive, LcdLayoutFields& layout, ComSplit& split, MonoBitmap& background);
    void Store(LayoutArchive& archive, const LcdLayoutFields& layout, const ComSplit& split,
               const MonoBitmap& background) const;
    // Loading checks the sizes against the data left and takes only
    // monochrome sets; elements that stand for no pair are dropped.
    bool Load(LayoutArchive& archive, LcdLayoutFields& layout, ComSplit& split, MonoBitmap& background);
};

} // namespace views

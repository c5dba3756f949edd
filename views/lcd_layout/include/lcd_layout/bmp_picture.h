// Reading the picture of the bitmap editor: an uncompressed Windows bitmap
// file with exactly two palette colours, white being entry 1. Qt-free.
#pragma once

#include "lcd_layout/mono_bitmap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace views {

struct MonoPicture {
    MonoBitmap bitmap;          // rows top-down, 2-byte aligned
    std::uint32_t byteSize = 0; // the file's row stride (4-byte aligned) x height
    std::uint32_t planes = 1;
    std::uint32_t bitsPerPixel = 1;
};

// The picture, or the message that follows the file name when the file is
// refused (" is not a Bitmap file !!!" and the other checks).
std::variant<MonoPicture, std::string> ReadMonoPicture(std::string_view bytes);

} // namespace views

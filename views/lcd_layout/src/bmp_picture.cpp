/*
 * Checks a bitmap file held in memory and converts its pixels to a MonoBitmap. ReadMonoPicture
 * tests the headers, colour count, compression, palette and amount of data in turn, and the first
 * test that fails gives the message. The order matters: U16 and U32 check no bounds themselves and
 * rely on the length tests made before them. The rows are then turned top-down and fitted to the
 * 2-byte alignment of MonoBitmap.
 */
#include "lcd_layout/bmp_picture.h"

#include <cstring>

namespace views {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBitmapType = 0x4D42; // "BM"
// Bounds a picture so that its sizes stay far from overflowing 32 bits.
constexpr std::int64_t kMaxSide = 0x8000;

std::uint32_t U32(std::string_view bytes, size_t at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

std::uint16_t U16(std::string_view bytes, size_t at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at])
                                      | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

} // namespace

std::variant<MonoPicture, std::string> ReadMonoPicture(std::string_view bytes)
{
    // The length is tested first, so the two reads stay inside the input; the size stored at
    // offset 2 must equal the real one.
    if (bytes.size() < kFileHeaderSize || U16(bytes, 0) != kBitmapType || U32(bytes, 2) != bytes.size())
        return std::string(" is not a Bitmap file !!!");
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize)
        return std::string(" has bad BITMAPINFOHEADER !!!");
    const size_t info = kFileHeaderSize;
    const auto width = static_cast<std::int32_t>(U32(bytes, info + 4));
    const auto height = static_cast<std::int32_t>(U32(bytes, info + 8));
    const std::uint16_t planes = U16(bytes, info + 12);
    const std::uint16_t bitCount = U16(bytes, info + 14);
    const std::uint32_t compression = U32(bytes, info + 16);
    const std::uint32_t usedColours = U32(bytes, info + 32);
    // A negative height, which marks a top-down file, is refused too, so the row flip below holds
    // for whatever passes.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || planes != 1)
        return std::string(" has bad BITMAPINFOHEADER !!!");

    // Zero used colours means the full palette of the bit depth, so 1 bit a pixel gives 2.
    std::uint32_t colours = usedColours;
    if (colours == 0 && bitCount < 24)
        colours = 1u << bitCount;
    // Only 1 bit a pixel makes a picture of two colours that the editor can keep.
    if (colours != 2 || bitCount != 1)
        return std::string(" is not a BMP of MONO colors !!!");
    if (compression != 0)
        return std::string(" is a Compress file, can't be access !!!");
    const size_t palette = kFileHeaderSize + kInfoHeaderSize;
    if (bytes.size() < palette + 4 * colours)
        return std::string(" has bad PALETTEENTRY !!!");
    // The fourth byte of a palette entry is compared as well, so white needs it to be 0.
    const auto isWhite = [&](size_t entry) { return U32(bytes, palette + 4 * entry) == 0x00FFFFFF; };
    if (isWhite(0) || !isWhite(1))
        return std::string(" has bad RGBQUAD !!!");

    // For 20 dots this gives 3 bytes of pixels, a stride of 4 and a kept row of 4, whose last byte
    // stays 0xFF. For 10 dots it gives 2, 4 and 2, which drops the file's padding.
    const size_t rowBytes = (static_cast<size_t>(width) * bitCount + 7) / 8;
    const size_t stride = (rowBytes + 3) / 4 * 4;
    const size_t imageSize = stride * static_cast<size_t>(height);
    const size_t headerSize = palette + 4 * colours;
    if (bytes.size() - headerSize < imageSize || U32(bytes, 10) != headerSize)
        return std::string(" has loss some data !!!");

    MonoPicture picture;
    picture.bitmap = MonoBitmap(width, height);
    picture.byteSize = static_cast<std::uint32_t>(imageSize);
    picture.planes = planes;
    picture.bitsPerPixel = bitCount;
    // Rows are stored bottom-up.
    const size_t keptRow = MonoBitmap::RowBytes(width);
    std::vector<std::uint8_t> bits(keptRow * static_cast<size_t>(height), 0xFF);
    for (std::int32_t y = 0; y < height; ++y) {
        const char* row = bytes.data() + headerSize + stride * static_cast<size_t>(height - 1 - y);
        std::memcpy(bits.data() + keptRow * static_cast<size_t>(y), row, std::min(rowBytes, keptRow));
    }
    picture.bitmap.SetBits(bits.data(), bits.size());
    return picture;
}

} // namespace views

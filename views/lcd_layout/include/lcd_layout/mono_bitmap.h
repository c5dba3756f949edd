// A monochrome bitmap as the LCD editor keeps segments and pictures: 1 bit a
// pixel, rows from the top, each row padded to a multiple of 2 bytes; a 0
// bit is dark, a 1 bit white.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace views {

// Raster operations between two bitmaps of one size (source onto destination).
enum class RasterOp {
    kCopy,       // destination = source
    kAnd,        // dark where either is dark
    kMergePaint, // destination = NOT source OR destination: whitens where the source is dark
};

class MonoBitmap {
public:
    MonoBitmap() = default;
    // A white bitmap.
    MonoBitmap(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    static size_t RowBytes(int width) { return static_cast<size_t>((width + 15) / 16) * 2; }
    const std::vector<std::uint8_t>& Bits() const { return bits_; }
    // Takes RowBytes(width) x height bytes; fewer are padded with white.
    void SetBits(const std::uint8_t* bits, size_t size);

    bool IsDark(int x, int y) const;
    void SetDark(int x, int y, bool dark);
    void FillWhite();
    bool AnyDark() const;

    void Apply(RasterOp op, const MonoBitmap& source);

    // Whitens the 4-connected dark region that holds (x, y); false when that
    // dot is white (or outside), so nothing was filled.
    bool FloodFillWhite(int x, int y);

    bool operator==(const MonoBitmap&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};

} // namespace views

/*
 * Stores a one-bit picture in which a 0 bit is dark and a 1 bit white, with the leftmost pixel in
 * each byte's top bit. Rows are padded to RowBytes, and the writing methods keep that padding
 * white, so AnyDark and Apply can work on whole bytes. Coordinates outside the picture read as
 * white and ignore writes, which lets the flood fill probe past the edges.
 */
#include "lcd_layout/mono_bitmap.h"

#include <algorithm>
#include <utility>

namespace views {
namespace {

// Rows end in padding bits: kept white so that whole-byte operations and
// comparisons see only the picture.
void WhitenPadding(std::vector<std::uint8_t>& bits, int width, int height)
{
    const size_t rowBytes = MonoBitmap::RowBytes(width);
    for (int y = 0; y < height; ++y) {
        // Width 20 has 4-byte rows: bits 20 to 31 are set, which is the low half of byte 2 and all
        // of byte 3.
        for (size_t bit = static_cast<size_t>(width); bit < rowBytes * 8; ++bit)
            bits[y * rowBytes + bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
}

} // namespace

// bits_ is sized from the clamped members, which must therefore be initialised before it. A
// negative size counts as 0 and gives an empty picture.
MonoBitmap::MonoBitmap(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      bits_(RowBytes(width_) * static_cast<size_t>(height_), 0xFF)
{
}

void MonoBitmap::SetBits(const std::uint8_t* bits, size_t size)
{
    // Bytes that a short input doesn't reach stay white; surplus input is ignored.
    std::fill(bits_.begin(), bits_.end(), 0xFF);
    std::copy_n(bits, std::min(size, bits_.size()), bits_.begin());
    WhitenPadding(bits_, width_, height_);
}

bool MonoBitmap::IsDark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    return (bits_[y * RowBytes(width_) + x / 8] & (0x80 >> (x % 8))) == 0;
}

void MonoBitmap::SetDark(int x, int y, bool dark)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t& byte = bits_[y * RowBytes(width_) + x / 8];
    const auto mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
    byte = dark ? static_cast<std::uint8_t>(byte & ~mask) : static_cast<std::uint8_t>(byte | mask);
}

void MonoBitmap::FillWhite() { std::fill(bits_.begin(), bits_.end(), 0xFF); }

bool MonoBitmap::AnyDark() const
{
    return std::any_of(bits_.begin(), bits_.end(), [](std::uint8_t byte) { return byte != 0xFF; });
}

void MonoBitmap::Apply(RasterOp op, const MonoBitmap& source)
{
    if (source.width_ != width_ || source.height_ != height_)
        return;
    for (size_t i = 0; i < bits_.size(); ++i) {
        switch (op) {
        case RasterOp::kCopy: bits_[i] = source.bits_[i]; break;
        case RasterOp::kAnd: bits_[i] &= source.bits_[i]; break;
        // Whitens the pixels that are dark in the source and keeps the others, while kAnd adds the
        // source's dark pixels to the ones here.
        case RasterOp::kMergePaint: bits_[i] = static_cast<std::uint8_t>(~source.bits_[i] | bits_[i]); break;
        }
    }
}

// Spreads through the four sides of a pixel, not diagonally. Whitening a span also marks it as
// visited, which is what makes the loop end.
bool MonoBitmap::FloodFillWhite(int x, int y)
{
    if (!IsDark(x, y))
        return false;
    // Span fill with an explicit stack: large regions never deepen the call stack.
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        auto [px, py] = pending.back();
        pending.pop_back();
        // Another span may have whitened this pixel since it was stacked.
        if (!IsDark(px, py))
            continue;
        int left = px;
        while (IsDark(left - 1, py))
            --left;
        int right = px;
        while (IsDark(right + 1, py))
            ++right;
        for (int i = left; i <= right; ++i)
            SetDark(i, py, false);
        for (int ny : {py - 1, py + 1}) {
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool dark = IsDark(i, ny);
                // One seed is enough for each dark run: dark pixels at 2, 3 and 5 push 2 and 5.
                if (dark && !inRun)
                    pending.emplace_back(i, ny);
                inRun = dark;
            }
        }
    }
    return true;
}

} // namespace views

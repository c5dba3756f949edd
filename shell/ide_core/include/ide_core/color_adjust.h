// Colour arithmetic of the owner-drawn menus: RGB to hue, lightness and
// saturation bytes and back, and lightening or darkening by a percentage.
// A colour is 0x00BBGGRR; a packed HLS value 0x00SSLLHH (hue 0-255 for
// 0-360 degrees). Single-precision, truncating, as the menus' colours were
// always computed.
#pragma once

#include <cstdint>

namespace shell {

using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int red, int green, int blue)
{
    return static_cast<ColorRef>(red & 0xFF) | (static_cast<ColorRef>(green & 0xFF) << 8) |
           (static_cast<ColorRef>(blue & 0xFF) << 16);
}
constexpr int RedOf(ColorRef color) { return static_cast<int>(color & 0xFF); }
constexpr int GreenOf(ColorRef color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef color) { return static_cast<int>((color >> 16) & 0xFF); }

std::uint32_t RgbToHls(ColorRef color);
ColorRef HlsToRgb(std::uint32_t hls);
// One channel byte for a hue in degrees.
int HueToRgb(float m1, float m2, float hue);
// Lightness and saturation moved by the percentages: towards 255 for a
// positive one, towards 0 for a negative one; the hue stays.
ColorRef AdjustColor(ColorRef color, int lightnessPercent, int saturationPercent);

} // namespace shell

/*
 * Converts colours to packed hue, lightness and saturation bytes and back. AdjustColor chains the
 * two conversions, shifting the lightness and saturation bytes between them. Each conversion
 * truncates to whole bytes, so even a zero adjustment can change a channel slightly.
 */
#include "ide_core/color_adjust.h"

#include <algorithm>

namespace shell {

std::uint32_t RgbToHls(ColorRef color)
{
    const int red = RedOf(color), green = GreenOf(color), blue = BlueOf(color);
    const int high = std::max({red, green, blue});
    const int low = std::min({red, green, blue});
    const float delta = static_cast<float>(high - low);
    const float sum = static_cast<float>(high + low);
    const float lightness = sum / 510.0f;
    float hue = 0.0f;
    float saturation = 0.0f;
    // Greys skip this block, which would divide by a zero delta, and keep hue 0 and saturation 0.
    // Raising a mid grey's saturation therefore tints it red.
    if (high != low) {
        saturation = lightness <= 0.5f ? delta / sum : delta / (510.0f - sum);
        const float dr = static_cast<float>(high - red) / delta;
        const float dg = static_cast<float>(high - green) / delta;
        const float db = static_cast<float>(high - blue) / delta;
        // Later tests win when two channels share the maximum.
        if (red == high)
            hue = (6.0f + db - dg) * 60.0f;
        if (green == high)
            hue = (2.0f + dr - db) * 60.0f;
        if (blue == high)
            hue = (4.0f + dg - dr) * 60.0f;
        // Only the red formula can pass 360, since its 6 keeps the result within 300 to 420. Pure
        // red gives exactly 360, is not wrapped, and is stored as 255.
        if (hue > 360.0f)
            hue -= 360.0f;
    }
    const auto hueByte = static_cast<std::uint32_t>(hue * 255.0f / 360.0f);
    const auto lightByte = static_cast<std::uint32_t>(lightness * 255.0f);
    const auto satByte = static_cast<std::uint32_t>(saturation * 255.0f);
    return (hueByte & 0xFF) | ((lightByte & 0xFF) << 8) | ((satByte & 0xFF) << 16);
}

int HueToRgb(float m1, float m2, float hue)
{
    // One turn is enough, because HlsToRgb passes values from -120 to 480.
    if (hue > 360.0f)
        hue -= 360.0f;
    else if (hue < 0.0f)
        hue += 360.0f;
    float value = m1;
    if (hue < 60.0f)
        value = m1 + (m2 - m1) * hue / 60.0f;
    else if (hue < 180.0f)
        value = m2;
    else if (hue < 240.0f)
        value = m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    return static_cast<int>(value * 255.0f);
}

ColorRef HlsToRgb(std::uint32_t hls)
{
    const int lightByte = static_cast<int>((hls >> 8) & 0xFF);
    const float hue = static_cast<float>(hls & 0xFF) * 360.0f / 255.0f;
    const float lightness = static_cast<float>(lightByte) / 255.0f;
    const float saturation = static_cast<float>((hls >> 16) & 0xFF) / 255.0f;
    if (saturation == 0.0f)
        return Rgb(lightByte, lightByte, lightByte);
    // m2 and m1 are the highest and lowest channel levels, centred on the lightness: lightness 0.4
    // with saturation 0.5 gives 0.6 and 0.2.
    const float m2 = lightness <= 0.5f ? lightness * saturation + lightness
                                       : lightness + saturation - lightness * saturation;
    const float m1 = 2.0f * lightness - m2;
    return Rgb(HueToRgb(m1, m2, hue + 120.0f), HueToRgb(m1, m2, hue), HueToRgb(m1, m2, hue - 120.0f));
}

namespace {

// Moves a byte by a share of its remaining room: 100 at 50 percent becomes 100 + 7750 / 100 = 177,
// at -50 percent 50. Percentages must stay within -100 to 100, or the result leaves the byte range
// and AdjustColor's masks wrap it.
int Adjusted(int value, int percent)
{
    if (percent >= 1)
        return value + (255 - value) * percent / 100;
    if (percent < 0)
        return value * (percent + 100) / 100;
    return value;
}

} // namespace

ColorRef AdjustColor(ColorRef color, int lightnessPercent, int saturationPercent)
{
    const std::uint32_t hls = RgbToHls(color);
    const int lightness = Adjusted(static_cast<int>((hls >> 8) & 0xFF), lightnessPercent);
    const int saturation = Adjusted(static_cast<int>((hls >> 16) & 0xFF), saturationPercent);
    return HlsToRgb((hls & 0xFF) | (static_cast<std::uint32_t>(lightness & 0xFF) << 8) |
                    (static_cast<std::uint32_t>(saturation & 0xFF) << 16));
}

} // namespace shell

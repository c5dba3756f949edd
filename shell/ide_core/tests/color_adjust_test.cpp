/*
 * Checks the conversion of a colour to packed hue, lightness and saturation, and the adjustment
 * built on those quantities, with tables of exact integer results that also fix the rounding.
 */
#include "ide_core/color_adjust.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(ColorAdjustTest, HlsOfThePrimariesAndGreys)
{
    struct Case {
        ColorRef color;
        int hue, lightness, saturation;
    };
    const Case cases[] = {
        {Rgb(255, 0, 0), 255, 127, 255},
        {Rgb(0, 255, 0), 85, 127, 255},
        {Rgb(0, 0, 255), 170, 127, 255},
        {Rgb(128, 128, 128), 0, 128, 0},
        {Rgb(0, 0, 0), 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Hue is in the low byte, then lightness, then saturation. Red has hue 255, not 0, and its
        // lightness is (255 + 0) / 2 = 127.
        const std::uint32_t hls = RgbToHls(c.color);
        EXPECT_EQ(static_cast<int>(hls & 0xFF), c.hue) << std::hex << c.color;
        EXPECT_EQ(static_cast<int>((hls >> 8) & 0xFF), c.lightness) << std::hex << c.color;
        EXPECT_EQ(static_cast<int>((hls >> 16) & 0xFF), c.saturation) << std::hex << c.color;
    }
}

TEST(ColorAdjustTest, AdjustingLightnessAndSaturation)
{
    struct Case {
        ColorRef color;
        int light, sat;
        ColorRef expected;
    };
    // An adjustment of 0 can still change a colour: lightness 127 comes back as 254. Without
    // saturation (200, 100, 50) becomes the grey (200 + 50) / 2 = 125.
    const Case cases[] = {
        {Rgb(255, 0, 0), 0, 0, Rgb(254, 0, 0)},
        {Rgb(0, 255, 0), 0, 0, Rgb(0, 254, 0)},
        {Rgb(255, 0, 0), 100, 0, Rgb(255, 255, 255)},
        {Rgb(255, 0, 0), -100, 0, Rgb(0, 0, 0)},
        {Rgb(128, 128, 128), 0, 0, Rgb(128, 128, 128)},
        {Rgb(200, 100, 50), 0, -100, Rgb(125, 125, 125)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustColor(c.color, c.light, c.sat), c.expected) << std::hex << c.color << " " << c.light;
}

} // namespace
} // namespace shell

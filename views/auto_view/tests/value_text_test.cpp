// Value texts of the name/value views: what a typed value reads as in each
// format, and how values show by their width.
#include "auto_view/value_text.h"

#include <gtest/gtest.h>

namespace views {
namespace {

// Runs tables of cases through the two directions of value text, typed text to number and number
// to shown text. A failing case prints its inputs, which identify its table row.
TEST(ValueTextTest, TypedTextsReadInTheirFormat)
{
    struct Case {
        const char* text;
        int format;
        std::optional<std::uint32_t> value;
    };
    // The string must outlive the table, which keeps pointers into it. All 33 digits are too many
    // for 32 bits; starting one further leaves 32 ones, which read as 0xFFFFFFFF.
    const std::string ones(33, '1');
    const Case cases[] = {
        {"10", kHexFormat, 16},          {"10", kDecimalFormat, 10},
        {"0x1F", kHexFormat, 31},        {"0x1F", kDecimalFormat, 31},
        {" 12 ", kDecimalFormat, 12},    {" 0 ", kDecimalFormat, 0},
        {"-1", kDecimalFormat, 0xFFFFFFFFu},
        {"0x", kHexFormat, std::nullopt}, {"12a", kDecimalFormat, std::nullopt},
        {"1 2", kDecimalFormat, std::nullopt},
        {"0000", kBinaryFormat, 0},      {"", kBinaryFormat, 0},
        {"101", kBinaryFormat, 5},       {"12", kBinaryFormat, std::nullopt},
        {ones.c_str(), kBinaryFormat, std::nullopt},
        {ones.c_str() + 1, kBinaryFormat, 0xFFFFFFFFu},
        {"AB", kCharFormat, 0x4142},     {"A", kCharFormat, 0x41},
        {"\xFF", kCharFormat, 0xFFFFFFFFu},
        {"ABCDE", kCharFormat, std::nullopt}, {"", kCharFormat, std::nullopt},
        {"1", 4, std::nullopt},
    };
    // Characters pack with the first one highest, so AB is 0x41 * 256 + 0x42 = 0x4142, and a lone
    // \xFF is sign-extended to 32 bits. An empty text is 0 in binary but no value as characters.
    for (const Case& c : cases)
        EXPECT_EQ(ParseValueText(c.text, c.format), c.value) << '"' << c.text << "\" format " << c.format;
}

TEST(ValueTextTest, ValuesShowByTheirWidth)
{
    struct Case {
        int format;
        std::uint32_t value;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {kHexFormat, 0x12AB, 24, "0x0012AB"},     {kHexFormat, 0x5, 4, "0x5"},
        {kHexFormat, 0x1234, 4, "0x4"},           {kHexFormat, 0xDEADBEEF, 32, "0xDEADBEEF"},
        {kHexFormat, 7, 0, ""},                   {kBinaryFormat, 5, 4, "0101"},
        {kBinaryFormat, 1, 1, "1"},               {kBinaryFormat, 0, 1, "0"},
        {kDecimalFormat, 0xFFFFFFFFu, 32, "-1"},  {kDecimalFormat, 200, 8, "200"},
        {kCharFormat, 0x41, 8, "A"},              {kCharFormat, 0x4142, 16, "AB"},
        {kCharFormat, 0x0041, 16, ""},            {kCharFormat, 0x4100, 16, "A"},
        {5, 1, 8, ""},
    };
    // The width is in bits, and hexadecimal shows one digit for every four: 0x12AB at 24 bits gets
    // six digits, while 0x1234 at 4 bits keeps only its low digit. Characters end at the first NUL
    // from the top, so 0x0041 at 16 bits shows nothing and 0x4100 shows A.
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.format, c.value, c.width), c.text) << c.format << ' ' << c.value << ' ' << c.width;
}

} // namespace
} // namespace views

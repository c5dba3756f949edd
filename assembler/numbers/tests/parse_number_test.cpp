/*
 * Runs a table of texts through ParseNumber by way of a helper that turns a refusal into an empty
 * optional.
 */
#include "numbers/parse_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace assembler {
namespace {

std::optional<std::uint32_t> Parse(std::string_view text, bool hexDefault)
{
    // A marker that no case expects as its result, so a write on the refusing path is noticed.
    std::uint32_t value = 0xDEADBEEF;
    if (!ParseNumber(text, value, hexDefault)) {
        EXPECT_EQ(value, 0xDEADBEEFu) << "a malformed text must leave the value alone";
        return std::nullopt;
    }
    return value;
}

struct Case {
    std::string text;
    bool hexDefault;
    std::optional<std::uint32_t> expected;
};

TEST(ParseNumber, ReadsTheFormsItAcceptsAndRefusesTheRest)
{
    // The text with the NUL is built with its length, 6, since the plain constructor would stop at
    // the NUL and drop "junk". "1A" appears with both defaults: 26 in base 16, refused in base 10
    // at the 'A'. 4294967295 and 4294967296 stand on either side of the limit.
    const Case cases[] = {
        {"0x1A", false, 26},
        {"0X1a", false, 26},
        {"12  ", false, 12},
        {" \t42", false, 42},
        {"12\t ", false, 12},
        {"12\n", false, 12},
        {std::string("7\0junk", 6), false, 7},
        {"-5", false, 0xFFFFFFFB},
        {"-0x10", false, 0xFFFFFFF0},
        {"0xFFFFFFFF", false, 0xFFFFFFFF},
        {"4294967295", false, 0xFFFFFFFF},
        {"1A", true, 26},
        {"ff", true, 255},
        {"10", true, 16},
        {"12x", false, std::nullopt},
        {"1A", false, std::nullopt},
        {"12 3", false, std::nullopt},
        {"", false, std::nullopt},
        {"   ", false, std::nullopt},
        {"-", false, std::nullopt},
        {"0x", false, std::nullopt},
        {"--1", false, std::nullopt},
        {"4294967296", false, std::nullopt},
        {"0x100000000", false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text, c.hexDefault), c.expected) << "text '" << c.text << "'";
}

} // namespace
} // namespace assembler

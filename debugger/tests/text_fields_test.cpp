/*
 * Checks the number readers and list splitters against tables of text and expected result. Bad
 * input is not reported as an error: text without a leading number reads as 0, and characters
 * after the number are ignored.
 */
#include "lu_text/text_fields.h"

#include <gtest/gtest.h>

#include <tuple>

namespace debugger {
namespace {

TEST(TextFields, ReadDecimalReadsLikeTheCLibrary)
{
    // Blanks and a sign may lead, and reading stops at the first other character, so "8,3" gives
    // 8. Too large a value wraps: 4294967297 is 2^32 + 1 and gives 1.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"120", 120},     {" \t 42 ", 42},   {"-2", -2},       {"+7", 7},
        {"11;", 11},      {"\t121", 121},    {"", 0},          {"   ", 0},
        {"//Entry", 0},   {"=5", 0},         {"8,3", 8},       {"4294967297", 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadDecimal(text), value) << '"' << text << '"';
}

TEST(TextFields, ParseNumberTextTakesHexOnlyAfter0x)
{
    // A leading 0 does not mean octal, so "030" is 30. "0x1G" stops at the G with 1.
    const std::pair<std::string_view, std::uint32_t> cases[] = {
        {"0x30", 0x30}, {"0XfF", 0xFF}, {"0x", 0},  {"0x1G", 1}, {"16", 16},
        {"0", 0},       {"x30", 0},     {"030", 30}, {"", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseNumberText(text), value) << '"' << text << '"';
}

// The value as written against a limit, however many digits it has.
TEST(TextFields, NumberTextAboveCountsEveryDigit)
{
    // Equal is not above, a negative number is never above, and leading zeros add nothing.
    const std::tuple<std::string_view, std::uint32_t, bool> cases[] = {
        {"10", 10, false},
        {"11", 10, true},
        {" +11", 10, true},
        {"-11", 10, false},
        {"4294967297", 10, true},          // wraps to 1
        {"99999999999999999999", 1024, true},
        {"0x0A", 10, false},
        {"0x0B", 10, true},
        {"0x100000001", 10, true},         // wraps to 1
        {"0000000000000000000000010", 10, false},
        {"10abc", 10, false},
        {"", 0, false},
    };
    for (const auto& [text, limit, above] : cases)
        EXPECT_EQ(NumberTextAbove(text, limit), above) << '"' << text << "\" against " << limit;
}

TEST(TextFields, SplitsFieldsWordsAndLines)
{
    // SplitFields keeps empty fields, the last one too, while SplitWords drops them.
    EXPECT_EQ(SplitFields("a,,b,", ','), (std::vector<std::string_view>{"a", "", "b", ""}));
    EXPECT_EQ(SplitFields("", ','), (std::vector<std::string_view>{""}));
    EXPECT_EQ(SplitWords(" x, 2\t,0x1 ,,"), (std::vector<std::string_view>{"x", "2", "0x1"}));
    // "\r\n" is one line end but "\r\r" is two, which gives the empty line.
    EXPECT_EQ(SplitTextLines("a\r\nb\nc\r\rd", 1023),
              (std::vector<std::string_view>{"a", "b", "c", "", "d"}));
    // The part beyond the limit is dropped: "ef" does not become a line.
    EXPECT_EQ(SplitTextLines("abcdef\nxy", 4), (std::vector<std::string_view>{"abcd", "xy"}));
}

TEST(TextFields, NameListEndsAtTheFirstEmptyFieldAndWidens)
{
    std::vector<std::string> names{"OLD"};
    size_t widest = 2;
    AppendNameList("P0,  P1 ,,P2", names, widest);
    EXPECT_EQ(names, (std::vector<std::string>{"OLD", "P0", "P1"}));
    EXPECT_EQ(widest, 2u);
    // A field holding just a blank is not empty: it is added as "" and the list goes on to X.
    AppendNameList("LONGER_NAME, ,X", names, widest);
    EXPECT_EQ(names, (std::vector<std::string>{"OLD", "P0", "P1", "LONGER_NAME", "", "X"}));
    EXPECT_EQ(widest, 11u);
}

} // namespace
} // namespace debugger

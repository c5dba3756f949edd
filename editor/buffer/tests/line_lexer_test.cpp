#include "editor/line_lexer.h"

#include "editor/edit_line.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

constexpr TextEncoding k936 = TextEncoding::CodePage936;
constexpr TextEncoding kUtf8 = TextEncoding::Utf8;

TEST(LineLexerTest, WidthAndStateOfALine)
{
    struct Case {
        const char* text;
        TextEncoding encoding;
        uint32_t stateBefore;
        int tabSize;
        int width;
        uint32_t stateAfter;
    };
    const Case cases[] = {
        {"", k936, 0, 8, 0, 0},
        {"abc", k936, 0, 8, 3, 0},
        {"\tx", k936, 0, 8, 9, 0},
        {"ab\tx", k936, 0, 4, 5, 0},
        {"\xB0\xA1z", k936, 0, 8, 3, 0},           // a double-byte character is two columns
        {"a\xB0", k936, 0, 8, 2, 0},               // a lead byte without its trail is one
        {"\xB0/*", k936, 0, 8, 3, 0},              // the trail byte '/' starts nothing
        {"a /* b", k936, 0, 8, 6, kLineInComment},
        {"x */ \"s", k936, kLineInComment, 8, 7, kLineInString},
        {"s\" ; /*", k936, kLineInString, 8, 7, 0},
        {"; \"text", k936, 0, 8, 7, 0},
        {"a // /* \"", k936, 0, 8, 9, 0},
        {"/* ; */ \"", k936, 0, 8, 9, kLineInString},
        {"//{{VARLO_X", k936, 0, 8, 11, kLineInGenerated},
        {"  \t//}}VARLO_END", k936, kLineInGenerated, 8, 21, 0},
        {"x //{{VARLO_X", k936, 0, 8, 13, 0},      // only at the start of a line
        {"// {{VARLO_", k936, 0, 8, 11, 0},
        {"\"//{{VARLO_\"", k936, 0, 8, 12, 0},
        {"gr\xC3\xBC\xC3\x9F\xE4\xB8\xAD", kUtf8, 0, 8, 6, 0}, // "ü" and "ß" one column, a CJK character two
        {"\xE4\xB8\xAD/*", kUtf8, 0, 8, 4, kLineInComment},
        {"\xC3", kUtf8, 0, 8, 1, 0},          // a cut-off sequence: one column a byte
    };
    for (const Case& c : cases) {
        uint32_t state = c.stateBefore;
        EXPECT_EQ(MeasureLine(c.text, state, c.tabSize, c.encoding), c.width) << c.text;
        EXPECT_EQ(state, c.stateAfter) << c.text;
    }
}

} // namespace

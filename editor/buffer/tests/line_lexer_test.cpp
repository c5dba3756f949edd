#include "editor/line_lexer.h"

#include "editor/edit_line.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

TEST(LineLexerTest, WidthAndStateOfALine)
{
    struct Case {
        const char* text;
        uint32_t stateBefore;
        int tabSize;
        int width;
        uint32_t stateAfter;
    };
    const Case cases[] = {
        {"", 0, 8, 0, 0},
        {"abc", 0, 8, 3, 0},
        {"\tx", 0, 8, 9, 0},
        {"ab\tx", 0, 4, 5, 0},
        {"\xB0\xA1z", 0, 8, 3, 0},           // a double-byte character is two columns
        {"a\xB0", 0, 8, 2, 0},               // a lead byte without its trail is one
        {"\xB0/*", 0, 8, 3, 0},              // the trail byte '/' starts nothing
        {"a /* b", 0, 8, 6, kLineInComment},
        {"x */ \"s", kLineInComment, 8, 7, kLineInString},
        {"s\" ; /*", kLineInString, 8, 7, 0},
        {"; \"text", 0, 8, 7, 0},
        {"a // /* \"", 0, 8, 9, 0},
        {"/* ; */ \"", 0, 8, 9, kLineInString},
        {"//{{VARLO_X", 0, 8, 11, kLineInGenerated},
        {"  \t//}}VARLO_END", kLineInGenerated, 8, 21, 0},
        {"x //{{VARLO_X", 0, 8, 13, 0},      // only at the start of a line
        {"// {{VARLO_", 0, 8, 11, 0},
        {"\"//{{VARLO_\"", 0, 8, 12, 0},
    };
    for (const Case& c : cases) {
        uint32_t state = c.stateBefore;
        EXPECT_EQ(MeasureLine(c.text, state, c.tabSize), c.width) << c.text;
        EXPECT_EQ(state, c.stateAfter) << c.text;
    }
}

} // namespace

#include "editor/line_lexer.h"

#include "editor/edit_line.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

constexpr TextEncoding k936 = TextEncoding::CodePage936;
constexpr TextEncoding kUtf8 = TextEncoding::Utf8;

TEST(LineLexerTest, StateAfterALine)
{
    struct Case {
        const char* text;
        TextEncoding encoding;
        uint32_t stateBefore;
        uint32_t stateAfter;
    };
    const Case cases[] = {
        {"", k936, 0, 0},
        {"abc", k936, 0, 0},
        {"\t/*/", k936, 0, kLineInComment},  // "/*/" opens and does not close
        {"/**/ x", k936, 0, 0},
        {"a\xB0", k936, 0, 0},               // a lead byte without its trail
        {"\xB0/*", k936, 0, 0},              // the trail byte '/' starts nothing
        {"\xB0\"", k936, 0, 0},
        {"\xB0\"", kUtf8, 0, kLineInString}, // not a lead byte in UTF-8
        {"a /* b", k936, 0, kLineInComment},
        {"x */ \"s", k936, kLineInComment, kLineInString},
        {"s\" ; /*", k936, kLineInString, 0},
        {"; \"text", k936, 0, 0},
        {"a // /* \"", k936, 0, 0},
        {"/* ; */ \"", k936, 0, kLineInString},
        {"//{{VARLO_X", k936, 0, kLineInGenerated},
        {"  \t//}}VARLO_END", k936, kLineInGenerated, 0},
        {"x //{{VARLO_X", k936, 0, 0},      // only at the start of a line
        {"// {{VARLO_", k936, 0, 0},
        {"\"//{{VARLO_\"", k936, 0, 0},
        {"gr\xC3\xBC\xC3\x9F\xE4\xB8\xAD", kUtf8, 0, 0},
        {"\xE4\xB8\xAD/*", kUtf8, 0, kLineInComment},
        {"\xC3", kUtf8, 0, 0},          // a cut-off sequence
    };
    for (const Case& c : cases)
        EXPECT_EQ(LexerStateAfter(c.text, c.stateBefore, c.encoding), c.stateAfter) << c.text;
}

} // namespace

/*
 * Assembles small sources through the shared fixture and checks what they say, emit or report,
 * then calls the quoted-text reader and the value renderer directly. The directive tests run
 * tables of cases, and each failure prints its source. The fixture supplies the assembler state,
 * so the quoted-text test loads a source, reads its first character and then calls the reader
 * inside a statement. The renderer test needs no state.
 */
#include "../../macros/tests/macro_layer_fixture.h"
#include "../value_format.h"

#include "assembler/macro_layer.h"

namespace assembler {
namespace {

using TextMacroTest = MacroLayerFixture;

TEST_F(TextMacroTest, TextDirectivesAndTheirEdgeCases)
{
    struct Case {
        const char* source;
        const char* said;
    };
    // SAY prints the result, and the brackets around %T make an empty text visible. INSTR counts
    // from the start of the text, not from the start position: searching <abcabc> for <c> from 4
    // gives 6.
    const Case cases[] = {
        {"T SUBSTR <abcdef>, 2, 3\nSAY [%T]\n", "[bcd]"},
        {"T SUBSTR <abcdef> 5\nSAY [%T]\n", "[ef]"},
        {"T SUBSTR <abc>, 9\nSAY [%T]\n", "[]"},
        {"N INSTR 1, <abcabc>, <c>\nSAY %0d:N\n", "3"},
        {"N INSTR 4, <abcabc> <c>\nSAY %0d:N\n", "6"},
        {"N INSTR 1, <abc>, <x>\nSAY %0d:N\n", "0"},
        {"N SIZESTR <>\nSAY %0d:N\n", "0"},
        {"N SIZESTR <a!>b>\nSAY %0d:N\n", "3"},
        {"Y TEXTEQU <why>\nX TEXTEQU <Y>\nSAY %X\n", "why"},
        {"Y TEXTEQU <why>\nX TEXTEQU Y\nSAY %X\n", "why"},
        {"A TEXTEQU <ab>\nB CATSTR A, <cd>\nSAY %B\n", "abcd"},
        {"T TEXTEQU %2x:(20+6)\nSAY %T\n", "1a"},
        {"T TEXTEQU %<26>\nSAY %T\n", "0x1A"},
        {"T TEXTEQU <one>\nT TEXTEQU <two>\nSAY %T\n", "two"},
        {"SAY 100%% at %$\n", "100% at 0x0"},
    };
    for (const Case& c : cases) {
        Assemble(c.source);
        // Comparing with a one-element vector also fails when a source says nothing or says more
        // than one message.
        EXPECT_EQ(Said(), std::vector<std::string>{c.said}) << c.source;
        EXPECT_TRUE(Errors().empty()) << c.source << ": " << (Errors().empty() ? "" : Errors()[0]);
    }
}

TEST_F(TextMacroTest, RefusedDefinitions)
{
    struct Case {
        const char* source;
        std::string error;
    };
    // The second case differs from the first in letter case alone, which pins that a macro's name
    // and text are compared without case.
    const Case cases[] = {
        {"T TEXTEQU <T>\n", "error A0148: syntax error - redefinition of \"textequ\" name."},
        {"T TEXTEQU <t>\n", "error A0148: syntax error - redefinition of \"textequ\" name."},
        {"T TEXTEQU NOWHERE\n", "error A0150: syntax error - expected TEXT or <..> following TEXTEQU, CATSTR, …."},
        {"T TEXTEQU <ab\n", "error A0146: syntax error -  correct format to define text is \"<...>\"."},
        {"L:\nL TEXTEQU <x>\n", "error A0149: error - TEXT must be assigned by TEXTEQU, CATSTR, …."},
        {"N INSTR 1 2\n", "error A0096: syntax error - expected \",\" here."},
        {"N INSTR 0, <abc>, <b>\n", "error A0094: error - for INSTR and SUBSTR, the start position's value should >=1."},
    };
    for (const Case& c : cases) {
        Assemble(c.source);
        // ASSERT leaves the test here, since Errors()[0] must not be read from an empty list.
        ASSERT_FALSE(Errors().empty()) << c.source;
        EXPECT_EQ(Errors()[0], c.error) << c.source;
    }
}

TEST_F(TextMacroTest, TextMacrosStandInTheirNamesPlace)
{
    // V+1 becomes 5+1, so word 0 is 6. E stands for EMIT, and its operands V and 7 fill words 1
    // and 2.
    Assemble("V TEXTEQU <5>\nE TEXTEQU <EMIT>\nEMIT V+1\nE V, 7\n");
    EXPECT_EQ(words, (std::map<uint32_t, uint32_t>{{0, 6}, {1, 5}, {2, 7}}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TextMacroTest, QuotedTextEscapes)
{
    // Octal 101 is 65, the letter A, and \8 is the byte 8. \q gives a plain q, and the escaped
    // line end joins the two lines.
    Source("a\\n\\t\\101\\8\\q\\\nb\" rest\n");
    ReadChar(state);
    std::string text;
    Statement([&] { text = ReadQuotedText(state, '"', '\\', Bad_EscLine); });
    EXPECT_EQ(text, std::string("a\n\tA\x08qb"));
    EXPECT_EQ(state.input.currentChar, ' ');
    // With no closing quote the line end must stop the build, with a single error.
    Source("abc\n");
    ReadChar(state);
    Statement([&] { text = ReadQuotedText(state, '"', '\\', Bad_EscLine); });
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(state.diag.stopBuild);
}

TEST(ValueFormatTest, RenderedFromTheParsedFormat)
{
    struct Case {
        ValueFormat format;
        uint32_t value;
        const char* text;
    };
    // The sign counts towards the width, so -5 in four places is "-005". A width is a minimum:
    // 12345 in two places keeps its five digits.
    const Case cases[] = {
        {{}, 7, "0x7"}, {{}, 0xABCDEF12, "0xABCDEF12"}, {{false, 3, 'd', false}, 7, "  7"},
        {{true, 4, 'X', false}, 0x2A, "002A"}, {{false, 0, 'x', false}, 0x2A, "2a"},
        {{false, 0, 'd', false}, 0xFFFFFFFF, "-1"}, {{true, 4, 'd', false}, 0xFFFFFFFB, "-005"},
        {{false, 2, 'd', false}, 12345, "12345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.format, c.value), c.text) << c.text;
}

} // namespace
} // namespace assembler

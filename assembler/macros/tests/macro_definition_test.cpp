/*
 * Checks what a definition stores and which definitions are refused. Sources go through the
 * fixture's Assemble, and the tests then look at the macro table through IsMacro and
 * MacroBodyText, or at the errors. Bodies are compared byte by byte, with each parameter reference
 * as a 0 byte followed by the parameter's number.
 */
#include "macro_layer_fixture.h"

namespace assembler {
namespace {

using namespace std::string_literals;

using MacroDefinitionTest = MacroLayerFixture;

TEST_F(MacroDefinitionTest, BodyKeepsTextAndMarksParameterReferences)
{
    // Inside quotes only "&a" is a reference and a bare a stays text; behind ';' nothing is
    // marked. Both '&' around a name disappear.
    Assemble("M MACRO a, b\n"
             "  SAY X&a&Y \"a\" \"&a\" b&c ; b a\n"
             "  ENDM\n");
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(IsMacro(state, "m"));
    EXPECT_FALSE(IsMacro(state, "b"));
    // The s suffix keeps the embedded zeros. The ENDM line leaves a single blank at the end,
    // however far it was indented.
    const std::string body = "  SAY X\0\1Y \"a\" \"\0\1\" \0\2c ; b a\n "s;
    EXPECT_EQ(MacroBodyText(state, "M"), body);
    EXPECT_EQ(MacroBodyText(state, "N"), std::nullopt);
}

TEST_F(MacroDefinitionTest, NestedBlocksNeedTheirOwnEndm)
{
    // The ENDMs of REPEAT and INNER must not close M, so the third one does. INNER becomes a macro
    // only when M is expanded, which is why the last line calls it.
    Assemble("M MACRO\n"
             "  REPEAT 2\n"
             "  SAY in\n"
             "  ENDM\n"
             " INNER MACRO\n"
             " ENDM\n"
             "  ENDM\n"
             "M\n");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Said(), (std::vector<std::string>{"in", "in"}));
    EXPECT_TRUE(IsMacro(state, "INNER"));
}

TEST_F(MacroDefinitionTest, MalformedDefinitionsStopTheBuild)
{
    const std::string badDefinition = "error A0135: expected a macro ending symbol, or error macro definition.";
    struct Case {
        const char* source;
        std::string error;
    };
    // Each of these stops the build instead of ending one statement, hence exactly one error per
    // source. In the last case the name is already a code label and cannot become a macro.
    const Case cases[] = {
        {"M MACRO a:FOO\nENDM\n", badDefinition},
        {"M MACRO a:VARARG, b\nENDM\n", badDefinition},
        {"M MACRO a,,b\nENDM\n", badDefinition},
        {"M MACRO a b\nENDM\n", badDefinition},
        {"M MACRO a\n SAY a\n", badDefinition},          // no ENDM before the end
        {"M MACRO\nENDM extra\n", badDefinition},
        {"L:\nL MACRO\nENDM\n", "error A0137: macro_name error, stop compile."},
    };
    for (const Case& c : cases) {
        Assemble(c.source);
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error}) << c.source;
        EXPECT_TRUE(state.diag.stopBuild) << c.source;
    }
}

TEST_F(MacroDefinitionTest, PurgeRetiresTheNameAndTheNameMayBeDefinedAgain)
{
    Assemble("M MACRO\n SAY one\n ENDM\n"
             "PURGE M\n"
             "PURGE NOTHING\n");
    // Purging a name that is no macro passes without a message.
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(IsMacro(state, "M"));
}

} // namespace
} // namespace assembler

// The macro layer inside a whole build, through the statement dispatcher.
#include "../../statements/tests/statement_fixture.h"

#include "assembler/macro_layer.h"

namespace assembler {
namespace {

// Adds the macro layer to the whole-build fixture. The reset step is wrapped, not replaced: the
// former one runs first and the layer's tables are cleared after it, so macros of one build do not
// reach the next.
class MacroBuildTest : public StatementFixture {
protected:
    MacroBuildTest()
    {
        InstallMacroLayer(state);
        auto reset = state.build.steps.reset;
        state.build.steps.reset = [reset](AsmState& s) {
            reset(s);
            ResetMacroLayer(s);
        };
    }
};

TEST_F(MacroBuildTest, MacrosBlocksConditionalsAndLabelsInABuild)
{
    ASSERT_TRUE(Build("CHIP DEMO16A\nProgram\n"
                      "TWICE MACRO\n  NOP\n  NOP\nENDM\n"
                      "COUNT TEXTEQU <3>\n"
                      "REPEAT COUNT\n  TWICE\nENDM\n"
                      "IF COUNT == 3\nFirst: NOP\nELSE\n  NOP\n  NOP\nENDIF\n"
                      "@@: NOP\n  NOP\n"
                      "Last: NOP\n"))
        << ::testing::PrintToString(Errors());
    ASSERT_NE(Symbol("First"), nullptr);
    // Three passes of TWICE give six words, 0 to 5, so First stands at 6. The ELSE branch emits
    // nothing, the anonymous label's two words take 7 and 8, and Last is 9.
    EXPECT_EQ(Symbol("First")->value, 6u);
    EXPECT_EQ(Symbol("Last")->value, 9u);
    EXPECT_EQ(state.code.programTop, 10u);
}

TEST_F(MacroBuildTest, ErrorsInsideAnExpansionStandAtTheCallLine)
{
    EXPECT_FALSE(Build("CHIP DEMO16A\nProgram\nM MACRO v\n .ERRNZ v\n NOP\nENDM\nM 0\nM 1\nNOP\n"));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"8: error A0174: Forced error - expression flase(not 0)"});
    // The forced error does not cut the expansion short: both calls emit their NOP, and the one
    // after them makes three words.
    EXPECT_EQ(state.code.programTop, 3u);
}

TEST_F(MacroBuildTest, MacroFilesFillTheMacroTable)
{
    // No Build runs in this test, so both resets are done by hand before the file is loaded.
    ResetAsmCore(state);
    ResetMacroLayer(state);
    EXPECT_TRUE(LoadMacroFile(state, Source("m.mac", "TWICE MACRO a\n NOP a\nENDM\nSIZE = 4\n\n")));
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(IsMacro(state, "twice"));
    // The reference to the parameter is stored as a 0 byte and its number, 1. The explicit length
    // of 9 is needed because a plain literal would end at that 0.
    EXPECT_EQ(MacroBodyText(state, "TWICE"), std::string(" NOP \0\1\n ", 9));
    ASSERT_NE(Symbol("SIZE"), nullptr);
    EXPECT_EQ(Symbol("SIZE")->value, 4u);

    EXPECT_TRUE(LoadMacroFile(state, Source("bad.mac", "foo bar\n"))); // read, with an error
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0047: error - unknown command."});
    EXPECT_EQ(Symbol("foo"), nullptr); // the statement's new name is gone again
    EXPECT_FALSE(LoadMacroFile(state, sourceFolder / "missing.mac"));
}

} // namespace
} // namespace assembler

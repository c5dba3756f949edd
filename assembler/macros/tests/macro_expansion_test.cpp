/*
 * Checks expansion from the call line to the text that comes out: argument reading, defaults,
 * references, LOCAL labels, EXITM and redefinition. Most sources define a macro whose body uses
 * SAY or EMIT, and the tests compare the recorded lines or words with the expected ones. Error
 * cases compare the full list of messages, so a follow-up error would fail them too.
 */
#include "macro_layer_fixture.h"

namespace assembler {
namespace {

using MacroExpansionTest = MacroLayerFixture;

// The three kinds of parameter in one macro: a is plain, b falls back to 1, and c must be given.
const std::string kThreeParams = "M MACRO a, b:=<1>, c:REQ\n SAY a|b|c\n ENDM\n";

TEST_F(MacroExpansionTest, ArgumentsDefaultsAndRequiredParameters)
{
    struct Case {
        const char* call;
        std::vector<std::string> said;
        std::vector<std::string> errors;
    };
    // An empty argument takes the default, so "x,,z" says x|1|z. Blanks separate arguments as well
    // as commas do: "M x y" fills a and b and then fails for want of c. A backslash carries the
    // call over to the next line.
    const Case cases[] = {
        {"M x,,z", {"x|1|z"}, {}},
        {"M x, 2 , <y, z>", {"x|2|y, z"}, {}},
        {"M x, \\\n  2, z", {"x|2|z"}, {}},
        {"M !<x, /*note*/ 2, z // rest", {"<x|2|z"}, {}},
        {"M x", {}, {"error A0139: syntax error - expected a parameter for macro."}},
        {"M x, 2, z, w", {}, {"error A0023: syntax error - unexpected character was found."}},
        {"M x y, 2, z", {}, {"error A0023: syntax error - unexpected character was found."}},
        {"M x\ty  z", {"x|y|z"}, {}},
        {"M x y", {}, {"error A0139: syntax error - expected a parameter for macro."}},
    };
    for (const Case& c : cases) {
        Assemble(kThreeParams + c.call + "\n");
        EXPECT_EQ(Said(), c.said) << c.call;
        EXPECT_EQ(Errors(), c.errors) << c.call;
    }
}

// A VARARG argument keeps its brackets, which an ordinary one loses, and keeps empty places:
// "a,,b" stays as it is. Arguments separated by blanks come out joined with a comma.
TEST_F(MacroExpansionTest, VarargTakesTheRestJoinedWithCommas)
{
    Assemble("M MACRO v:VARARG\n SAY [v]\n ENDM\n"
             "M 1, <2, 3>, 4\n"
             "M\n"
             "M a,,b\n"
             "M a b\n");
    EXPECT_EQ(Said(), (std::vector<std::string>{"[1,<2, 3>,4]", "[]", "[a,,b]", "[a,b]"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MacroExpansionTest, ConcatenationAndQuotes)
{
    // With a = 5, X&a&Y becomes X5Y and a&a becomes 55. Of the quoted forms, only the one with '&'
    // is replaced.
    Assemble("M MACRO a\n SAY X&a&Y \"a\" \"&a\" a&a\n ENDM\nM 5\n");
    EXPECT_EQ(Said(), std::vector<std::string>{"X5Y \"a\" \"5\" 55"});
}

TEST_F(MacroExpansionTest, PercentArgumentsAreFormattedValues)
{
    const std::string prefix = "COUNT SIZESTR <1234567>\nM MACRO a\n SAY [a]\n ENDM\n";
    struct Case {
        const char* call;
        const char* said; // none: A0140
    };
    // COUNT is 7, the length of the SIZESTR text. A format before the colon sets width and base:
    // %3d pads 7 to three places and %2x turns 26 into 1a. Without a format the value comes as
    // hexadecimal with 0x. A call that starts with a digit but has no colon fails.
    const Case cases[] = {
        {"M %3d:COUNT", "[  7]"}, {"M %COUNT", "[0x7]"}, {"M %04X:COUNT", "[0007]"}, {"M %0x:COUNT", "[7]"},
        {"M %2x:26", "[1a]"}, {"M %$", "[0x0]"}, {"M %5", nullptr}, {"M %3dCOUNT", nullptr},
        {"M %NOWHERE", nullptr},
    };
    for (const Case& c : cases) {
        Assemble(prefix + c.call + "\n");
        if (c.said) {
            EXPECT_EQ(Said(), std::vector<std::string>{c.said}) << c.call;
            EXPECT_TRUE(Errors().empty()) << c.call;
        } else {
            EXPECT_EQ(Errors(), std::vector<std::string>{"error A0140: error - failed to translate parameter to value."})
                << c.call;
        }
    }
}

TEST_F(MacroExpansionTest, RunawayExpansionEndsWithStackOverflow)
{
    const std::string overflow = "error A0072: error - stack overflow, please check loop macros.";
    // Three ways to run away: a macro calling itself, one whose argument doubles at each level
    // (ab, abab and so on), and one calling itself through a REPEAT block. Each must end with one
    // single message.
    for (const char* source : {"R MACRO\n R\n ENDM\nR\n", "G MACRO x\n G x&x\n ENDM\nG ab\n",
                               "F MACRO\n REPEAT 2\n F\n ENDM\n ENDM\nF\n"}) {
        Assemble(source);
        EXPECT_EQ(Errors(), std::vector<std::string>{overflow}) << source;
    }
}

TEST_F(MacroExpansionTest, ExpandKeepsTheBodyLinesMacroTheCallLine)
{
    const std::string body = "\n SAY x\n .ERR\n ENDM\n\n\nM\n";
    Assemble("M MACRO" + body);
    EXPECT_EQ(ErrorLines(), (std::vector<std::pair<uint32_t, std::string>>{{7, "error A0173: forced error"}}));
    Assemble("M EXPAND" + body);
    EXPECT_EQ(ErrorLines(), (std::vector<std::pair<uint32_t, std::string>>{{3, "error A0173: forced error"}}));
}

TEST_F(MacroExpansionTest, RedefinitionFromTheCallLine)
{
    // On the second line M is already a macro, so the statement starts as a call and the
    // redefinition happens from there. The new body and parameter replace the old ones.
    Assemble("M MACRO a\n SAY one a\n ENDM\nM MACRO b\n SAY two b\n ENDM\nM 3\n");
    EXPECT_EQ(Said(), std::vector<std::string>{"two 3"});
    Assemble("N MACRO\n ENDM\nN MACRO\n ENDM\n");
    // Only the first message is checked here; others may follow it.
    EXPECT_EQ(Errors().at(0), "error A0138: syntax error - redefinition of macro N.");
}

TEST_F(MacroExpansionTest, LocalLabelsArePerExpansion)
{
    // The outer "here" is 0. Each call gets its own: the first stands at address 1 and emits 1,
    // the second at 2 and emits 2. After the calls the name means the outer label again, so the
    // last word is 0.
    Assemble("M MACRO\n LOCAL here, there\n here: EMIT here\n ENDM\n"
             "here: EMIT 9\nM\nM\nEMIT here\n");
    EXPECT_EQ(words, (std::map<uint32_t, uint32_t>{{0, 9}, {1, 1}, {2, 2}, {3, 0}}));
    // "there" was declared but never used: nothing to say.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MacroExpansionTest, LocalLabelErrors)
{
    struct Case {
        const char* source;
        std::vector<std::string> errors;
    };
    // A label that is used but not defined is reported once per expansion, so two calls give two
    // messages.
    const Case cases[] = {
        {"M MACRO\n LOCAL L\n EMIT L\n ENDM\nM\nM\n",
         {"error A0225: syntax error - undefined local label \"L\".",
          "error A0225: syntax error - undefined local label \"L\"."}},
        {"LOCAL L\n", {"error A0227: invalid commmand - \"LOCAL\"  only can be used at MACRO type."}},
        {"M MACRO\n LOCAL\n ENDM\nM\n",
         {"error A0223: syntax error - correct format is \"Local lab1 [[,] lab2 ..]\"."}},
        {"M MACRO\n LOCAL L, L\n ENDM\nM\n", {"error A0224: syntax error - redefinition of local name \"L\"."}},
    };
    for (const Case& c : cases) {
        Assemble(c.source);
        EXPECT_EQ(Errors(), c.errors) << c.source;
    }
}

TEST_F(MacroExpansionTest, ExitmLeavesTheInnermostFrameOnly)
{
    // The first EXITM leaves only the REPEAT, with two passes undone, so c is still said. The
    // second leaves M from inside an open IF without a complaint about the missing ENDIF. The last
    // one has no block around it and is the single error.
    Assemble("M MACRO\n SAY a\n REPEAT 3\n SAY b\n EXITM\n ENDM\n SAY c\n IF 1\n EXITM\n ENDIF\n SAY d\n ENDM\n"
             "M\nSAY e\nEXITM\n");
    EXPECT_EQ(Said(), (std::vector<std::string>{"a", "b", "c", "e"}));
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "error A0141: syntax error - \"exit\" only can be declared in \"MACRO/REPEAT/FOR/FORC .. ENDM\"."});
}

} // namespace
} // namespace assembler

namespace assembler {
namespace {

// Macro names, LOCAL labels and directive keywords are found in any case
// of their ASCII letters (a label "done" not taken as the LOCAL would be
// defined twice).
TEST_F(MacroExpansionTest, NamesAreFoundWithoutRegardToCase)
{
    Assemble("Beep macro a\n local Done\n SAY a\ndone:\n endm\n"
             "BEEP 1\n"
             "beep 2\n");
    EXPECT_EQ(Said(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

} // namespace
} // namespace assembler

/*
 * Assembles short sources and compares what SAY recorded, the errors and the emitted words with
 * the expected ones. SAY and EMIT act as probes: a line in a skipped branch leaves no trace. The
 * tests cover the choice of branches, directives in the wrong place, blocks left open in a macro,
 * undefined names and forced errors. Many cases share one fixture, so the comparisons count on
 * Assemble starting with fresh results each time.
 */
#include "../../macros/tests/macro_layer_fixture.h"

namespace assembler {
namespace {

using ConditionalTest = MacroLayerFixture;

TEST_F(ConditionalTest, TestsAndBranches)
{
    struct Case {
        const char* source;
        std::vector<std::string> said;
    };
    // In the chain with two ELSEIF 1, just "c" is said: the second finds a branch taken and is
    // skipped unread. The case with "label: IF 1" checks labels in skipped text: were that IF
    // missed, the first ENDIF would close IF 0 and "in" would be said.
    const Case cases[] = {
        {"IFB <>\nSAY yes\nENDIF\n", {"yes"}},
        {"IFB <  >\nSAY yes\nENDIF\n", {"yes"}},
        {"IFB <x>\nSAY yes\nELSE\nSAY no\nENDIF\n", {"no"}},
        {"IFNB <x>\nSAY yes\nENDIF\n", {"yes"}},
        {"IFDEF\nSAY yes\nELSE\nSAY no\nENDIF\n", {"no"}},
        {"L:\nIFDEF L\nSAY yes\nENDIF\nIFNDEF NONE\nSAY none\nENDIF\n", {"yes", "none"}},
        {"IFIDN <A>, <a>\nSAY same\nELSE\nSAY differ\nENDIF\n", {"differ"}},
        {"IFIDNI <A>, <a>\nSAY same\nENDIF\n", {"same"}},
        {"IFDIF <A>, <a>\nSAY differ\nENDIF\nIFDIFI <A>, <a>\nSAY never\nENDIF\n", {"differ"}},
        {"T TEXTEQU <abc>\nIFIDN <T>, <abc>\nSAY macro text\nENDIF\n", {"macro text"}},
        {"IFE 0\nSAY e\nENDIF\n", {"e"}},
        {"IF 0\nSAY a\nELSEIF 0\nSAY b\nELSEIF 1\nSAY c\nELSEIF 1\nSAY d\nELSE\nSAY e\nENDIF\n", {"c"}},
        {"IF 1\nSAY a\nELSEIF 1\nSAY b\nELSE\nSAY e\nENDIF\nSAY after\n", {"a", "after"}},
        {"IF 0\n IF 1\n SAY a\n ELSE\n SAY b\n ENDIF\nSAY c\nELSE\nSAY d\nENDIF\n", {"d"}},
        {"IF 0\n IFB <>\n ELSEIFB <>\n ELSE\n ENDIF\nELSEIFNB <x>\nSAY taken\nENDIF\n", {"taken"}},
        {"IF 0\nlabel: IF 1\n@@: ELSE\nENDIF\nSAY in\nENDIF\nSAY out\n", {"out"}},
        {"IF 1\n IF 0\n SAY a\n ENDIF\n SAY b\nENDIF\n", {"b"}},
        {"M MACRO a\n IFB <a>\n SAY blank\n ELSE\n SAY a\n ENDIF\n ENDM\nM\nM x\n", {"blank", "x"}},
    };
    for (const Case& c : cases) {
        Assemble(c.source);
        EXPECT_EQ(Said(), c.said) << c.source;
        // The check for an empty list guards the index, as the message is also built from a source
        // without errors.
        EXPECT_TRUE(Errors().empty()) << c.source << ": " << (Errors().empty() ? "" : Errors()[0]);
    }
}

TEST_F(ConditionalTest, MisplacedDirectives)
{
    struct Case {
        const char* source;
        std::string error;
    };
    // The first two cases reach the same error by different ways. After IF 0 the first ELSE is
    // assembled, so the second goes to ElseDirective; after IF 1 the first ELSE starts the
    // skipper, which meets the second itself.
    const Case cases[] = {
        {"IF 0\nELSE\nELSE\nENDIF\n", "error A0165: syntax error - unexpected ELSE."},
        {"IF 1\nELSE\nELSE\nENDIF\n", "error A0165: syntax error - unexpected ELSE."},
        {"ELSE\n", "error A0165: syntax error - unexpected ELSE."},
        {"IF 0\nELSE\nELSEIF 1\nENDIF\n", "error A0166: syntax error - unexpected ELSEIF."},
        {"ENDIF\n", "error A0167: syntax error - unexpected ENDIF."},
        {"IF 1\nSAY x\n", "error A0168: syntax error - expected ENDIF."},
        {"IF 0\nSAY x\n", "error A0168: syntax error - expected ENDIF."},
        {"IFIDN <a> <b>\nENDIF\n", "error A0164: condition error, stopping compilation."},
        {"IF 1 2\nENDIF\n", "error A0023: syntax error - unexpected character was found."},
    };
    for (const Case& c : cases) {
        Assemble(c.source);
        // Exactly one error is expected: after IF 1 2 no block is open, yet the ENDIF behind it
        // must not add a second message.
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error}) << c.source;
    }
}

TEST_F(ConditionalTest, BlocksBelongToTheirFrame)
{
    // The macro ends with its IF still open, which is an error even though the calling source goes
    // on after it.
    Assemble("M MACRO\n IF 1\n SAY in\n ENDM\nM\nSAY after\n");
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0168: syntax error - expected ENDIF."});
    // EXITM leaves the macro from inside the IF. The open block is dropped without an error, and
    // the caller goes on to say "after".
    Assemble("M MACRO\n IF 1\n SAY in\n EXITM\n ENDIF\n ENDM\nM\nSAY after\n");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Said(), (std::vector<std::string>{"in", "after"}));
}

// The error does not stop the build: the condition counts as false, the ELSE branch runs, and the
// name is reported once.
TEST_F(ConditionalTest, UndefinedNameInATestTakesTheFalseBranch)
{
    Assemble("IF NOWHERE\nSAY a\nELSE\nSAY b\nENDIF\n");
    EXPECT_EQ(Said(), std::vector<std::string>{"b"});
    // An assertion, because the next line indexes the list.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("NOWHERE"), std::string::npos);
}

TEST_F(ConditionalTest, ForcedErrorsReportAndAssemblyGoesOn)
{
    struct Case {
        const char* directive;
        std::vector<std::string> errors;
    };
    // The cases with an empty list check the quiet side: .ERRNZ 0 and .ERRDIFI on texts that
    // differ just in case. The .ERRDEF case needs no symbol, as it names a keyword.
    const Case cases[] = {
        {".ERR", {"error A0173: forced error"}},
        {".ERRNZ 1", {"error A0174: Forced error - expression flase(not 0)"}},
        {".ERRNZ 0", {}},
        {".ERRE 0", {"error A0175: Forced error - expression true(0)"}},
        {".ERRB < >", {"error A0176: Forced error - string blank"}},
        {".ERRNB <x>", {"error A0177: Forced error - string not blank"}},
        {".ERRDEF .ERR", {"error A0178: Forced error - symbol defined"}},
        {".ERRNDEF X", {"error A0179: Forced error - symbol not defined"}},
        {".ERRDIF <a>, <A>", {"error A0180: Forced error - string different"}},
        {".ERRDIFI <a>, <A>", {}},
        {".ERRIDNI <a>, <A>", {"error A0181: Forced error - string identical"}},
    };
    for (const Case& c : cases) {
        Assemble(std::string(c.directive) + "\nEMIT 5\n");
        EXPECT_EQ(Errors(), c.errors) << c.directive;
        // The 5 lands at address 0, so the directive put out no word itself and the line after it
        // was still assembled.
        EXPECT_EQ(words, (std::map<uint32_t, uint32_t>{{0, 5}})) << c.directive;
    }
}

} // namespace
} // namespace assembler

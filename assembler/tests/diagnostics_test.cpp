/*
 * Checks how errors travel from a report to the host and what they do to the build. A report is
 * placed at a current or saved position, may be swallowed by an armed catch, and may clear
 * assemblyOk. Errors that end a statement return to the innermost RunAtRecoveryPoint, which gives
 * back the error's index, or nothing when the body ran through. The tests compare the recorded
 * messages in order with file, line and kind, and then the flags left in the state.
 */
#include "asm_fixture.h"

#include "assembler/diagnostics.h"
#include "assembler/input_frame.h"

namespace assembler {
namespace {

using DiagnosticsTest = AsmFixture;
using Located = testing::RecordingHost::Located;

// Reads the rest of a statement up to its first blank, as a scanner would
// leave the current token in mid-line.
void ReadWord(AsmState& state)
{
    // Also consumes the blank that ends the word, so reading goes on with the operand.
    while (ReadChar(state) > ' ') {}
    // An empty token is not a line end, so the end-of-line token checked later has to come from
    // the skip.
    state.token = AsmToken{};
}

TEST_F(DiagnosticsTest, CatchSwallowsTheNextReportOfItsEntryOnce)
{
    EnterSource("a.asm", "X\n");
    // The catch waits for its own entry: the syntax error passes and leaves it armed, the first
    // undefined symbol is swallowed, and the second is reported because the catch is used up.
    ArmCatch(state, Undef_Symbol);
    ReportError(state, Syntax_Error);
    ReportError(state, Undef_Symbol);
    ReportError(state, Undef_Symbol);
    ASSERT_EQ(host.located.size(), 2u);
    EXPECT_EQ(host.located[0].text, "error A0012: syntax error.");
    EXPECT_EQ(host.located[1].text, "error A0045: error - undefined symbol.");
    EXPECT_EQ(state.diag.caughtIndex, kNoCatch);
}

TEST_F(DiagnosticsTest, ACaughtThrowStillClearsOkAndEndsTheStatement)
{
    EnterSource("a.asm", "BAD operand junk\nNEXT\n");
    ReadWord(state);
    ArmCatch(state, Syntax_Error);
    // The catch hides only the message. The statement still ends with the entry's index, and the
    // assembly still counts as failed.
    std::optional<int> code = RunAtRecoveryPoint(state, [&] { ThrowAsmError(state, Syntax_Error); });
    EXPECT_EQ(code, Syntax_Error);
    EXPECT_TRUE(host.located.empty());
    EXPECT_FALSE(state.code.assemblyOk);
    // The rest of the line was skipped: the line end is the token, the next line is next.
    EXPECT_TRUE(state.token.IsEndOfLine());
    // The first character of NEXT has already been read, so the following statement can start at
    // once.
    EXPECT_EQ(state.input.currentChar, 'N');
    // Depth -1 means that no recovery point is armed.
    EXPECT_EQ(state.diag.recoveryDepth, -1);
}

TEST_F(DiagnosticsTest, RoutinesReportAtTheirPositionsAndActAfterwardsAsTheyShould)
{
    const uint16_t file = EnterSource("dir/a.asm", "X\n");
    // Current and saved position get different lines, 12 and 5, so that each report shows which
    // one it used.
    state.currentPosition = CodeRecord{12, file, 3, 0};
    state.diag.savedPosition = CodeRecord{5, file, 0, 0};

    ReportAsmErrorF(state, 0, Symbol_Redef2, {"LOOP"}); // a warning at the saved position
    EXPECT_TRUE(state.code.assemblyOk);
    ReportErrorAtPos(state, Syntax_Error, CodeRecord{30, file, 0, 0});
    ReportErrorKeepPos(state, Bad_Value);   // still at the given position
    // kReportSavePosition takes the current position again, which brings the line back from 30 to
    // 12.
    ReportAsmErrorF(state, kReportAsError | kReportSavePosition, Over_Def_Range, {0, 0xFF});
    std::optional<int> code =
        RunAtRecoveryPoint(state, [&] { ReportErrorWithValue(state, Bad_EscChr, 300); });
    EXPECT_EQ(code, Bad_EscChr);

    const std::vector<Located> expected = {
        {"dir/a.asm", 5, "error A0106: syntax error - redefined symbol \"LOOP\".", kWarning},
        {"dir/a.asm", 30, "error A0012: syntax error.", kError},
        {"dir/a.asm", 30, "error A0025: error - invalid value.", kError},
        {"dir/a.asm", 12, "error A0052: error - the value is out range(0x0~0xFF).", kError},
        {"dir/a.asm", 12, "error A0028: \"300\" is too big for character.", kError},
    };
    EXPECT_EQ(host.located, expected);
    EXPECT_FALSE(state.code.assemblyOk);
    EXPECT_FALSE(state.diag.stopBuild);
}

TEST_F(DiagnosticsTest, DeclarationFollowsTheErrorWhenItHasALine)
{
    const uint16_t file = EnterSource("a.asm", "X\n");
    state.currentPosition = CodeRecord{20, file, 0, 0};
    RunAtRecoveryPoint(state, [&] { ReportSymbolError(state, Symbol_Redef2, "LOOP", PackSourcePosition(file, 4)); });
    RunAtRecoveryPoint(state, [&] { ReportErrorWithDeclaration(state, SymName_BadType, 0, file, "X", {"X"}); });
    const std::vector<Located> expected = {
        {"a.asm", 20, "error A0106: syntax error - redefined symbol \"LOOP\".", kError},
        {"a.asm", 4, "error A0219: see declaration of \"LOOP\".", kError},
        {"a.asm", 20, "error A0112: error - symbol \"X\" incorrect type.", kError},
    };
    EXPECT_EQ(host.located, expected);
}

TEST_F(DiagnosticsTest, OverrideSecondLineFollowsAsANote)
{
    table.SetOverride(Syntax_Error, "bad syntax", "see the manual");
    EnterSource("a.asm", "X\n");
    ReportError(state, Syntax_Error);
    ASSERT_EQ(host.located.size(), 2u);
    EXPECT_EQ(host.located[0].text, "bad syntax");
    // The second line is a note without file or line, since it only adds to the message before it.
    EXPECT_EQ(host.located[1], (Located{"", 0, "see the manual", kNote}));
}

TEST_F(DiagnosticsTest, EndingAStatementOutsideAnyRecoveryPointStopsTheAssemblyInstead)
{
    EnterSource("a.asm", "X\n");
    ThrowAsmError(state, Syntax_Error); // returns: nothing to unwind to
    EXPECT_TRUE(state.diag.stopBuild);
    EXPECT_FALSE(state.code.assemblyOk);
    EXPECT_EQ(host.located.size(), 1u);
}

TEST_F(DiagnosticsTest, FatalReportsStopTheBuildAndEndAssemblyKeepsItGood)
{
    EnterSource("a.asm", "X\n");
    // Ending the assembly uses the same way out as an error, with Error_Return as the index, but
    // is no failure: stopBuild is set while assemblyOk stays true.
    EXPECT_EQ(RunAtRecoveryPoint(state, [&] { EndAssemblyAfterStatement(state); }), Error_Return);
    EXPECT_TRUE(state.diag.stopBuild);
    EXPECT_TRUE(state.code.assemblyOk);

    // Set to a callable so that the last check can show that a fatal report drops the work planned
    // for after the assembly.
    state.diag.postAssembly = [] {};
    EXPECT_EQ(RunAtRecoveryPoint(state, [&] { RaiseAsmError(state, File_Null); }), File_Null);
    EXPECT_FALSE(state.code.assemblyOk);
    EXPECT_FALSE(state.diag.postAssembly);
}

TEST_F(DiagnosticsTest, At255NestedRecoveryPointsTheNextOneReportsA0070)
{
    EnterSource("a.asm", "X\n");
    int deepest = -1;
    // Each level runs the next inside a further recovery point, until one more is refused. A
    // std::function is used because the lambda has to call itself.
    std::function<void(int)> nest = [&](int level) {
        deepest = state.diag.recoveryDepth;
        RunAtRecoveryPoint(state, [&] { nest(level + 1); });
    };
    std::optional<int> code = RunAtRecoveryPoint(state, [&] { nest(1); });
    // Depth counts from 0, so the deepest body runs at one less than the number of levels.
    EXPECT_EQ(deepest, kRecoveryLevels - 1);
    EXPECT_FALSE(code.has_value()); // the innermost armed point ended that statement only
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text, "error A0070: error - stack overflow, loop nested too deeply.");
    EXPECT_EQ(state.diag.recoveryDepth, -1);
}

TEST_F(DiagnosticsTest, EchoAndErrorDirectivesReportTheirText)
{
    const uint16_t file = EnterSource("a.asm", "X\n");
    state.currentPosition = CodeRecord{3, file, 0, 0};
    EchoText(state, "hello");
    // An empty text is replaced by the default "Error Here". Unlike the echo, which is a note
    // without a position, this carries the current line and fails the assembly.
    ReportUserError(state, "");
    const std::vector<Located> expected = {{"", 0, "hello", kNote}, {"a.asm", 3, "Error Here", kError}};
    EXPECT_EQ(host.located, expected);
    EXPECT_FALSE(state.code.assemblyOk);
}

} // namespace
} // namespace assembler

/*
 * Follows a message from the call that posts it to the three places it can reach: the host's
 * lists, the counters in state.log and the .ERR file. Counting and showing are separate, since a
 * cap limits what the host is shown but not what is counted. Errors also act on the build, through
 * assemblyOk and the stop flags. The .ERR file needs OpenErrorLog before the messages and
 * CloseErrorLog after them.
 */
#include "asm_fixture.h"

#include "assembler/diagnostics.h"
#include "assembler/message_log.h"

#include "platform/temporary_folder.h"

#include <sys/resource.h>

#include <csignal>
#include <iterator>

namespace assembler {
namespace {

using MessageLogTest = AsmFixture;
using Located = testing::RecordingHost::Located;

TEST_F(MessageLogTest, CapLimitsWhatIsPostedNotWhatIsCounted)
{
    const uint16_t file = EnterSource("src/a.asm", "NOP\n");
    state.diag.savedPosition = CodeRecord{7, file, 0, 0};
    // The cap is 250, so the last of these 251 errors is the first to be turned away.
    for (int i = 0; i < 251; ++i)
        PostErrorText(state, "error A0012: syntax error.");
    PostAsmMessage(state, {}, 0, "a warning past the cap", kWarning);

    EXPECT_EQ(host.located.size(), 250u);
    EXPECT_EQ(host.located.back(), (Located{"src/a.asm", 7, "error A0012: syntax error.", kError}));
    // The notice appears once, for the refused error; the warning after it is counted without a
    // second notice.
    EXPECT_EQ(host.plain, std::vector<std::string>{std::string(kMessagesSuppressedText)});
    EXPECT_EQ(state.log.messageCount, 250);
    EXPECT_EQ(state.log.errorCount, 251);
    EXPECT_EQ(state.log.warningCount, 1);
    // The refused error stops the build.
    EXPECT_FALSE(state.code.assemblyOk);
    EXPECT_TRUE(state.diag.stopBuild);
    EXPECT_TRUE(state.diag.stopFile);
}

// Notes (the build log's lines, the module names of a project) do not spend
// the budget of errors and warnings: the errors after many notes are shown.
// The second line of an error the cap turned away stays out with it.
TEST_F(MessageLogTest, NotesDoNotSpendTheBudgetOfErrors)
{
    // The override gives the error two lines, which are posted as an error and a note.
    table.SetOverride(Syntax_Error, "error A0012: syntax error.", "a second line");
    state.diag.savedPosition = CodeRecord{7, EnterSource("src/a.asm", "NOP\n"), 0, 0};
    for (int i = 0; i < 300; ++i)
        PostAsmMessage(state, {}, 0, "a module", kNote);
    for (int i = 0; i < 251; ++i)
        PrintAsmError(state, Syntax_Error);

    // 300 notes, then two lines for each of the 250 errors within the cap: 800 in all. The second
    // lines are notes and cost nothing, otherwise the cap would be reached after 125 errors.
    EXPECT_EQ(host.located.size(), 300u + 2 * 250);
    EXPECT_EQ(host.located.back(), (Located{"", 0, "a second line", kNote}));
    EXPECT_EQ(host.plain, std::vector<std::string>{std::string(kMessagesSuppressedText)});
    EXPECT_EQ(state.log.errorCount, 251);
    EXPECT_TRUE(state.diag.stopBuild);
}

TEST_F(MessageLogTest, ErrLogHoldsEveryLineWithCrLfAndEndsInSuccess)
{
    platform::TemporaryFolder folder;
    folder.Write("a.ERR", "stale");
    // The wish is set before the log is opened, and the stale file must leave no trace in the new
    // one.
    host.errorLogWanted = true;
    OpenErrorLog(state, folder / "a.asm");
    const uint16_t file = EnterSource((folder / "a.asm").string(), "NOP\n");

    state.diag.savedPosition = CodeRecord{7, file, 0, 0};
    PrintAsmError(state, Syntax_Error);
    state.currentPosition = CodeRecord{9, file, 3, 0};
    ReportWarning(state, Over_List);
    ReportNoteAtPos(state, "a note");
    AsmPrintf(state, "Chip %s", {"VARLO40K"});
    // Without a saved position the log line starts at the kind, with no file or line before it.
    state.diag.savedPosition.Clear();
    PostErrorText(state, "no position");
    state.code.assemblyOk = true; // as if the errors above had not cleared it
    CloseErrorLog(state, true);

    // The log gives the file's bare name, not its path. The kind comes from the call, so a warning
    // may carry a text that itself begins with "error". Success follows an empty line and has no
    // line end.
    EXPECT_EQ(folder.Read("a.ERR"),
              "a.asm(7) : error : error A0012: syntax error.\r\n"
              "a.asm(9) : warning : error A0069: error - allocated buffer out of memory, access denied.\r\n"
              "a.asm(9) : message : a note\r\n"
              "Chip VARLO40K\r\n"
              "error : no position\r\n"
              "\r\nSuccess");
    EXPECT_EQ(host.located[3], (Located{"", 0, "Chip VARLO40K", kNote}));
}

TEST_F(MessageLogTest, ErrLogIsDeletedAndNotWrittenWhenNotWantedOrTheBuildFailed)
{
    platform::TemporaryFolder folder;
    folder.Write("b.ERR", "stale");
    OpenErrorLog(state, folder / "b.asm");
    // Opening removes the old log even when no new one is wanted, so a stale log cannot pass for
    // this build's.
    EXPECT_FALSE(std::filesystem::exists(folder / "b.ERR"));

    host.errorLogWanted = true;
    OpenErrorLog(state, folder / "b.asm");
    AsmErrorPrintf(state, "Source File %s not found", {"x.asm"});
    CloseErrorLog(state, true);
    // Success is missing although true was passed: the error has cleared assemblyOk, and that
    // counts too.
    EXPECT_EQ(folder.Read("b.ERR"), "Source File x.asm not found\r\n");
    EXPECT_EQ(state.log.errorCount, 1);
}

// A log that cannot be written whole (a write past the file-size limit)
// leaves the old one as it was and no temporary; the build hears of it.
TEST_F(MessageLogTest, AnErrLogThatCannotBeWrittenKeepsTheOldOneAndFailsTheBuild)
{
    platform::TemporaryFolder folder;
    folder.Write("c.ERR", "the last build's log");
    host.errorLogWanted = true;
    OpenErrorLog(state, folder / "c.asm");
    AsmPrintf(state, "a line longer than the limit allows");
    // Set so that the check further down shows the failed write itself clearing it.
    state.code.assemblyOk = true;

    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that CloseErrorLog can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // Lowering just the soft limit allows the old value to be put back without privileges. It is
    // put back before any check runs, because the limit holds for the whole process.
    tiny.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = CloseErrorLog(state, true);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(folder.Read("c.ERR"), "the last build's log");
    // One entry means the old log alone, with no temporary file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_FALSE(state.code.assemblyOk);
    const std::string failure = "error A0006: failed to  open output file \"" + (folder / "c.ERR").string() + "\".";
    EXPECT_EQ(host.located.back(), (Located{"", 0, failure, kError}));
}

TEST_F(MessageLogTest, BuildPaneLinesAreNumberedAndCountedAsErrors)
{
    EXPECT_TRUE(AddBuildPaneMessage(state, "link failed"));
    // These lines reach the host through its numbered list and raise the error count without a
    // position.
    EXPECT_EQ(host.numbered, std::vector<std::string>{"link failed"});
    EXPECT_EQ(state.log.errorCount, 1);
}

} // namespace
} // namespace assembler

/*
 * Takes the engine's debug session through starts, restarts, refusals and its end, with fakes for
 * the shell, the frame, the ICE and the Lu emulator. A test triggers a start, then calls Settle so
 * that the workers finish and their queued GUI tasks run, and only then reads the results. These
 * are the flags in run, the counters of the fakes and a log whose order shows which step came
 * first. Time passes between starts only as far as a test moves the fake clock.
 */
#include "engine_fakes.h"

#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace debugger::testing {
namespace {

using platform::RecordingPresenter;

// Notes the run state that the status bar shows while each message is up.
class RunStateAtMessage : public platform::MessagePresenter {
public:
    // Only a reference to the shell is kept, so the shell must outlive the presenter's use.
    explicit RunStateAtMessage(const FakeShell& shell) : shell_(shell) {}
    // Answers at once with the default for the style, so the code that raised the message goes on
    // without a user.
    platform::MessageAnswer Show(std::string_view, std::string_view, unsigned style) override
    {
        shown.push_back(shell_.runState);
        return platform::DefaultAnswer(style);
    }
    std::vector<int> shown;

private:
    const FakeShell& shell_;
};

// A missing ICE, one that another program holds and one whose lock file
// cannot be made are refused alike, each with its own message.
TEST(DebugSession, WithoutAnIceResetIsRefusedAndTheEditLayoutStays)
{
    struct Case {
        bool inUse;
        std::string lockFailure;
        std::string message;
    };
    const std::string lockFailure = "The lock file of the ICE cannot be made: /run/x/ambrel-usb-#ICE0#.lock: Not a "
                                    "directory. Please check that path, and try again!";
    // The first case sets neither field and the fixture offers no ICE, which makes it the plain
    // missing one. The last expects the lock failure's own text as the message, unchanged.
    const Case cases[] = {
        {false, "", "Can not detect Varlo ICE! Please Check it or Re-mount it! \n\nAnd not support S/W Simulate !!"},
        {true, "", "The ICE is in use by another program! Please end the debugging there, or close that program, and "
                   "try again!"},
        {false, lockFailure, lockFailure},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingPresenter messages;
        EngineFixture f;
        f.target.iceInUse = c.inUse;
        f.target.iceLockFailure = c.lockFailure;
        f.shell.activeDocument = "A.ASM";
        f.engine.Commands().OnDebugReset();
        f.Settle();

        const std::vector<RecordingPresenter::Message> shown = messages->Messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_EQ(shown[0].style, platform::kMsgIconInformation);
        EXPECT_EQ(f.log.Count("code 4"), 1);
        // Code 3 is the switch to the debug layout, so its absence is what shows that the edit
        // layout stayed.
        EXPECT_EQ(f.log.Count("code 3"), 0);
        EXPECT_EQ(f.run.sessionActive, 0);
        EXPECT_EQ(f.run.busy, 0);
        EXPECT_EQ(f.shell.runState, 0);
        EXPECT_EQ(f.target.downloads, 0);
    }
}

// A refused start has left the session, "DownLoad .." with it, by the time
// the user reads why.
TEST(DebugSession, ARefusedStartSaysWhyOnceTheStatusBarNoLongerShowsTheDownload)
{
    EngineFixture f;
    auto presenter = std::make_shared<RunStateAtMessage>(f.shell);
    // The replaced presenter is kept and put back after Settle: earlier, the message could miss
    // this presenter, and without it a presenter pointing at this fixture's shell would stay
    // installed for later tests.
    const auto previous = platform::SetMessagePresenter(presenter);
    f.shell.activeDocument = "A.ASM";
    f.engine.Commands().OnDebugReset();
    f.Settle();
    platform::SetMessagePresenter(previous);
    // The start shows 6 during the download stage and then 0; the message, seen at 0, therefore
    // came after the session was left.
    EXPECT_EQ(f.shell.RunStates(), (std::vector<int>{6, 0}));
    EXPECT_EQ(presenter->shown, std::vector<int>{0});
}

TEST(DebugSession, ARestartSkipsTheDownloadOnlyWhenTheLastStartLiesFarEnoughBack)
{
    EngineFixture f;
    f.StartIceSession();
    EXPECT_EQ(f.target.downloads, 1);
    EXPECT_EQ(f.log.Count("code 3"), 1);
    EXPECT_EQ(f.run.sessionActive, 1);
    EXPECT_EQ(f.run.debugTablesReady, 1);
    EXPECT_EQ(f.shell.runState, 2);
    EXPECT_TRUE(f.image.mirroredReady);

    // 1600 after the first start, a Reset in the standing session keeps the loaded program:
    // downloads stays at 1, while the revalidation count still rises to 2.
    f.clock.now += 1600;
    f.engine.Commands().OnDebugReset();
    f.Settle();
    EXPECT_EQ(f.target.downloads, 1);
    EXPECT_EQ(f.target.revalidations, 2);

    // Only 400 after the restart, the program is downloaded again. The interval runs from the
    // latest start; measured from the first it would be 2000, more than the 1600 that was enough
    // before.
    f.clock.now += 400;
    f.engine.Commands().OnDebugReset();
    f.Settle();
    EXPECT_EQ(f.target.downloads, 2);
    EXPECT_EQ(f.log.Count("code 3"), 1);

    // A session left and started again downloads, and enters the layout again.
    f.engine.Commands().OnStopDebugging();
    EXPECT_EQ(f.run.sessionActive, 0);
    EXPECT_FALSE(f.image.mirroredReady);
    // An interval of 5000 would be long enough to skip the download in a standing session, so the
    // third download comes from the session having ended.
    f.clock.now += 5000;
    f.engine.Commands().OnDebugReset();
    f.Settle();
    EXPECT_EQ(f.target.downloads, 3);
    EXPECT_EQ(f.log.Count("code 3"), 2);
}

TEST(DebugSession, SwitchingTheReadBreakOnOrOffDuringAnIceSessionMakesTheNextRunStartItAgain)
{
    struct Case {
        bool session;
        int previous, now;
        bool stale;
    };
    // Only a change between 0 and another value makes the session stale. Going from 1 to 2 keeps
    // the read break on, and without a session there is nothing to start again.
    const Case cases[] = {
        {true, 0, 1, true}, {true, 2, 0, true}, {true, 1, 2, false}, {true, 0, 0, false}, {false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.previous << " -> " << c.now << (c.session ? " in a session" : ""));
        EngineFixture f;
        if (c.session)
            f.StartIceSession();
        f.engine.Session().ReadBreakModeChanged(c.previous, c.now);
        // The && binds tighter than the conditional, so both flags are expected to be 1 only with
        // a session that is not stale. Without a session they are 0 in any case.
        EXPECT_EQ(f.run.sessionCurrent, c.session && !c.stale ? 1 : 0);
        EXPECT_EQ(f.run.programStands, c.session && !c.stale ? 1 : 0);
        EXPECT_EQ(f.target.readBreakModes, c.session ? 1 : 0) << "the ICE takes the mode at once";
        if (!c.stale)
            continue;
        // Far enough after the start that the time rule alone would skip the download; a second
        // download thus proves that the stale session was started afresh.
        f.clock.now += 5000;
        f.engine.Commands().OnDebugGoOrBreak();
        f.Settle();
        EXPECT_EQ(f.target.downloads, 2) << "the run started the session again, with a download";
    }
}

TEST(DebugSession, AStartTakesTheProgramCountersPositionAndPostsTheStop)
{
    EngineFixture f;
    f.engine.Sim().pc = 4;
    f.StartIceSession();
    EXPECT_EQ(f.image.CurrentPosition().line, 12u);
    const std::vector<std::string> log = f.log.Entries();
    // The layout switch comes before the stop the session worker posts at its end.
    const auto layout = std::find(log.begin(), log.end(), "code 3");
    const auto stop = std::find(log.begin(), log.end(), "code 1");
    // Both entries must exist before their order means anything: with the stop missing, its
    // iterator would be the end of the log and the comparison below would pass for any layout
    // entry.
    ASSERT_NE(layout, log.end());
    ASSERT_NE(stop, log.end());
    EXPECT_LT(layout, stop);
    // The views painted before are no reference for the session's first stop.
    const auto forget = std::find(log.begin(), log.end(), "forget shown values");
    // Needs no check of its own for presence, because a missing entry gives the end iterator,
    // which cannot come before the stop found above.
    EXPECT_LT(forget, stop);
    EXPECT_EQ(f.log.Count("bar restore flags"), 1);
    EXPECT_EQ(f.log.Count("typing guard"), 1);
    EXPECT_EQ(f.log.Count("title tip"), 1);
}

TEST(DebugSession, ALuProgramWithoutItsStartLabelStandsAtTheEmulatorsReset)
{
    platform::ScopedRecordingPresenter messages;
    EngineFixture f;
    // StartSessionThread is called directly, past the commands that choose the target from the
    // settings, so the test sets the emulator mode itself.
    f.run.luEmulatorMode = 1;
    f.engine.Session().StartSessionThread();
    f.Settle();
    ASSERT_EQ(messages->Messages().size(), 1u);
    EXPECT_EQ(messages->Messages()[0].text, "Can't find @@Start !!!");
    EXPECT_EQ(messages->Messages()[0].style, platform::kMsgIconQuestion);
    // The missing label does not refuse the start: the session is active, but the emulator has not
    // run and the debug layout has not been entered.
    EXPECT_EQ(f.run.sessionActive, 1);
    EXPECT_EQ(f.log.Count("code 3"), 0);
    EXPECT_EQ(f.lu.runs, 0);
    EXPECT_EQ(f.shell.runState, 2);
}

TEST(DebugSession, ALuSessionRunsTheEmulatorToItsStartLabel)
{
    EngineFixture f;
    f.run.luEmulatorMode = 1;
    f.image.labels["@@Start"] = 4;
    f.lu.stopPc = 4;
    f.engine.Session().StartSessionThread();
    f.Settle();
    EXPECT_EQ(f.lu.runs, 1);
    EXPECT_EQ(f.engine.Sim().pc, 4);
    EXPECT_EQ(f.image.CurrentPosition().line, 12u);
    EXPECT_EQ(f.log.Count("code 3"), 1);
    EXPECT_EQ(f.run.usbIceConnected, 0);
    EXPECT_EQ(f.target.detects, 0);
}

// As on the ICE after a Lu build, the session goes on from the template's
// start to the script's first path; the user's breakpoints go on after, and
// where it then stands is the reference of the change marks.
TEST(DebugSession, ALuSessionStandsAtTheScriptsStartWithTheBreakpointsPlacedAfterItsRuns)
{
    EngineFixture f;
    f.run.luEmulatorMode = 1;
    f.image.labels["@@Start"] = 2;
    f.image.labels["@@_INIT"] = 4;
    // Both hooks write into the emulator's own call list, which puts breakpoints, reference and
    // emulator runs into one order that can be compared.
    f.target.revalidated = [&f] { f.lu.calls.push_back("breakpoints"); };
    f.target.OnLuSessionStarts([&f] { f.lu.calls.push_back("reference at " + std::to_string(f.engine.Sim().pc)); });
    f.engine.Session().StartSessionThread();
    f.Settle();
    // Each label takes a set, run and clear: first @@Start at 2, then @@_INIT at 4. Each temporary
    // breakpoint is gone before the next step, and the reference is taken at 4, after both runs.
    EXPECT_EQ(f.lu.calls, (std::vector<std::string>{"set 2", "run", "clear 2", "set 4", "run", "clear 4", "breakpoints",
                                                    "reference at 4"}));
    EXPECT_EQ(f.log.Count("forget shown values"), 1);
    EXPECT_EQ(f.engine.Sim().pc, 4);
    EXPECT_EQ(f.image.CurrentPosition().line, 12u);
    EXPECT_EQ(f.log.Count("code 3"), 1);
}

TEST(DebugSession, ARefusedBuildStartsNothing)
{
    EngineFixture f;
    f.shell.buildOk = false;
    EXPECT_FALSE(f.engine.Session().StartDebugSession());
    // Settling even after the refusal gives a worker that was started regardless the time to leave
    // its trace in the counters and the log.
    f.Settle();
    EXPECT_EQ(f.target.detects, 0);
    EXPECT_TRUE(f.log.Entries().empty());
}

TEST(DebugSession, TheActiveBinaryDownloadsOutsideASessionAndTheNextRunLoadsTheBuildAgain)
{
    EngineFixture f;
    f.shell.activeBin = "/w/GAME.BIN";
    EXPECT_FALSE(f.engine.Session().DownloadActiveBinary()) << "no ICE";
    EXPECT_TRUE(f.target.downloadedFiles.empty());

    f.StartIceSession();
    const std::vector<std::string> before = f.log.Entries();
    ASSERT_TRUE(f.engine.Session().DownloadActiveBinary());
    EXPECT_EQ(f.target.downloadedFiles, std::vector<std::string>{"/w/GAME.BIN"});
    std::vector<std::string> shown = f.log.Entries();
    // Cuts off what the session start had logged, leaving only the entries of the binary's
    // download.
    shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(before.size()));
    EXPECT_EQ(shown, (std::vector<std::string>{"show", "status 6", "hide"}));
    EXPECT_EQ(f.run.sessionActive, 1) << "the session stands as before";
    EXPECT_EQ(f.run.programStands, 0);

    // A restart long after the last start would skip the download: the ICE now holds another image.
    f.clock.now += 5000;
    f.engine.Commands().OnDebugReset();
    f.Settle();
    EXPECT_EQ(f.target.downloads, 2);

    // A refused build stops the binary's download too, although the ICE is there; the list keeps
    // its single file.
    f.shell.buildOk = false;
    EXPECT_FALSE(f.engine.Session().DownloadActiveBinary());
    EXPECT_EQ(f.target.downloadedFiles.size(), 1u);
}

} // namespace
} // namespace debugger::testing

// A debug session on the USB ICE in the running program: Reset (Ctrl+F5)
// downloads the demo to the pelcon stand-in and stands at its first
// statement, F5 runs, F5 again halts it, and Stop Debugging (Shift+F5) leaves;
// a session that went stale starts again at the next run command.
#include "ice_demo_test.h"

#include "ide/app/run_ide.h"
#include "ide/app/termination_signals.h"
#include "ide/bars/docking_bars.h"
#include "ide/frame/status_panes.h"

#include "app/assembler_session.h"
#include "build_commands/build_commands.h"
#include "commands/menu_command_ids.h"
#include "ide_core/exit_questions.h"
#include "pelcon_sim_session.h"
#include "usb/device_lock.h"

#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <set>

#include <unistd.h>

namespace shell::testing {
namespace {

class IceSessionTest : public IceDemoTest {
protected:
    QString Pane(StatusPanes::Pane pane) { return Frame().Panes().Text(pane); }
    // The command's action, after an idle pass has enabled it.
    void Press(int id)
    {
        App().OnIdle();
        QAction* action = Action(id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    // F11 in the source window, once the stop before it is shown.
    void StepKey()
    {
        FocusView();
        App().OnIdle();
        ASSERT_TRUE(Action(ID_STEP_INTO)->isEnabled());
        QTest::keyClick(&View(), Qt::Key_F11);
    }
    // The transfers into the ICE so far that begin with `frame`.
    long Transfers(std::string_view frame)
    {
        const std::vector<std::string> transfers = pelcon.Transcript();
        return std::count_if(transfers.begin(), transfers.end(),
                             [frame](const std::string& line) { return line.starts_with(frame); });
    }
    // The downloads so far: each begins with the start word in the download
    // control register.
    long Downloads() { return Transfers("W 5: 03 02 02 08 E3"); }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\nTranscript=ice0.log\n"};
};

// A program that counts through five RAM cells, about five million
// instructions, before it reaches the line `Done` gives: long enough for
// a run toward a breakpoint there to be seen going.
struct CountingProgram {
    std::string text;
    int doneLine = 0; // 1-based
};

CountingProgram CountingProgramText()
{
    constexpr int kCounters = 5;
    std::vector<std::string> lines{"TQ40K12S", "PROGRAM", "Start:", "        PAGE3"};
    for (int i = 0; i < kCounters; ++i)
        lines.push_back("        MOV     M" + std::to_string(i) + " #0");
    lines.push_back("Count:");
    for (int i = 0; i < kCounters; ++i) {
        if (i > 0)
            lines.push_back("Carry" + std::to_string(i) + ":");
        const std::string cell = "M" + std::to_string(i);
        const std::string next = i + 1 < kCounters ? "Carry" + std::to_string(i + 1) : "Done";
        for (const std::string& line : {"        MOV     A " + cell, std::string("        INCA"),
                                        "        MOV     " + cell + " A", "        CAJE    #0 " + next,
                                        std::string("        JMP     Count")})
            lines.push_back(line);
    }
    lines.push_back("Done:");
    lines.push_back("        JMP     Done");
    CountingProgram program;
    program.doneLine = static_cast<int>(lines.size());
    for (const std::string& line : lines)
        program.text += line + "\r\n";
    return program;
}

// Status pane 4 says what the target does: "DownLoad .." while Ctrl+F5's
// session start downloads, "Run .." from the moment F5 lets the ICE run
// toward a breakpoint until its stop is shown, then "Stop".
TEST_F(IceSessionTest, TheRunStatePaneSaysRunWhileGoRunsTowardABreakpoint)
{
    const CountingProgram program = CountingProgramText();
    Start(ParseCommandLine({Source("count.asm", program.text)}));
    FocusView();
    App().OnIdle();
    std::set<QString> starting;
    QTest::keySequence(&View(), QKeySequence("Ctrl+F5"));
    ASSERT_TRUE(RunUntil([&] {
        if (Run().targetRunning)
            starting.insert(Pane(StatusPanes::kRunState));
        return Idle() && Pane(StatusPanes::kRunState) == "Stop";
    }));
    EXPECT_TRUE(starting.contains("DownLoad ..")) << ::testing::PrintToString(starting);
    ASSERT_TRUE(ArrowOn(4));

    ToggleAt(program.doneLine);
    App().OnIdle();
    QTest::keyClick(&View(), Qt::Key_F5);
    EXPECT_TRUE(RunUntil([&] { return Run().targetRunning && Pane(StatusPanes::kRunState) == "Run .."; }));
    ASSERT_TRUE(RunUntil([&] { return Idle() && Pane(StatusPanes::kRunState) == "Stop"; }));
    EXPECT_TRUE(RunUntil([&] { return ArrowOn(program.doneLine); }));
    EXPECT_TRUE(messages->Messages().empty());
}

// Animate Single is one run until Break: the pane says "Run .." through its
// steps and the pauses between them, and "Stop" once Break has ended it.
TEST_F(IceSessionTest, TheRunStatePaneSaysRunThroughoutAnAnimation)
{
    Start(ParseCommandLine({DemoCopy()}));
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    const uint32_t start = App().Debugger().ProgramCounter();

    Press(ID_ANIMATE_SINGLE);
    // Between two steps, after the first one's stop was shown.
    EXPECT_TRUE(RunUntil([&] {
        const bool betweenSteps =
            Run().animateActive && !Run().runThreadActive && App().Debugger().ProgramCounter() != start;
        App().OnIdle();
        return betweenSteps && Pane(StatusPanes::kRunState) == "Run ..";
    })) << Pane(StatusPanes::kRunState).toStdString();
    Press(ID_DEBUG_BREAK);
    ASSERT_TRUE(RunUntil([&] { return Idle() && !Run().animateActive; }));
    App().OnIdle();
    EXPECT_EQ(Pane(StatusPanes::kRunState), "Stop");
    EXPECT_TRUE(messages->Messages().empty());
}

// Outside a session the ICE is nobody's target: after Shift+F5 status pane
// 3 is empty, as after a Lu session, and F9 then only records its
// breakpoint, which the next session arms, so that its F5 stops there.
TEST_F(IceSessionTest, AfterStopDebuggingTheIceIsLeftAloneUntilTheNextSession)
{
    Start(ParseCommandLine({DemoCopy()}));
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    EXPECT_EQ(Pane(StatusPanes::kTargetMode), "ICE");
    FocusView();
    QTest::keySequence(&View(), QKeySequence("Shift+F5"));
    ASSERT_TRUE(RunUntil([&] { return Idle() && !Run().sessionActive; }));
    const size_t transfers = pelcon.Transcript().size();
    ToggleAt(24);
    App().OnIdle();
    EXPECT_EQ(Pane(StatusPanes::kTargetMode), "");
    EXPECT_EQ(pelcon.Transcript().size(), transfers) << "F9 spoke to the ICE";

    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    Press(ID_GO_OR_BREAK);
    EXPECT_EQ(StoppedLine(), 24);
    EXPECT_TRUE(messages->Messages().empty()) << ::testing::PrintToString(messages->Texts());
}

// The session is the build target's: with the demo built by F7 and the Lu
// script events.lu, never built, in front, Ctrl+F5 debugs the demo in the
// assembly debugging layout (the Watch, Memory, Variable and Register bars,
// no Lu bar, the Lu bars' buttons off) and shows its stop in the demo.
TEST_F(IceSessionTest, AScriptInFrontThatIsNotTheBuildTargetTakesNoPartInTheSession)
{
    fs::copy_file(fs::path(testsupport::kProgramDir) / "LuDebugging.ini", programFolder / "LuDebugging.ini");
    const std::string demo = DemoCopy();
    const fs::path script = sourceFolder / "lu" / "events.lu";
    fs::copy_file(fs::path(testsupport::kSourceDir) / "samples" / "lu" / "events.lu", script);
    Start(ParseCommandLine({demo}));
    FocusView();
    QTest::keyClick(&View(), Qt::Key_F7);
    ASSERT_TRUE(RunUntil([&] { return App().Build()->flags.buildRan && Action(ID_BUILD)->isEnabled(); }));
    ASSERT_TRUE(App().Build()->flags.buildOk);

    ASSERT_NE(App().OpenDocumentFile(script.string()), nullptr);
    ASSERT_EQ(Active()->Document().PathName(), script.string());
    Frame().activateWindow();
    ASSERT_TRUE(RunUntil([&] { return QApplication::activeWindow() == &Frame(); }));
    QWidget& scriptView = *Active()->View().Widget();
    scriptView.setFocus();
    ASSERT_TRUE(RunUntil([&] { return scriptView.hasFocus(); }));
    App().OnIdle();
    QTest::keySequence(&scriptView, QKeySequence("Ctrl+F5"));
    ASSERT_TRUE(RunUntil([&] { return Idle() && Pane(StatusPanes::kRunState) == "Stop"; }))
        << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(Pane(StatusPanes::kTargetMode), "ICE");
    EXPECT_FALSE(fs::exists(sourceFolder / "lu" / "events.ASM")) << "the script was built";

    DockingBars& docking = *Frame().Docking();
    for (int bar : {kWatchBar, kMemoryBar, kVariableBar, kRegisterBar})
        EXPECT_TRUE(docking.IsDebugBarVisible(bar)) << bar;
    App().OnIdle();
    for (int bar : {kLuMemoryBar, kLuVariableBar, kLuKeyDisplayBar}) {
        EXPECT_FALSE(docking.IsDebugBarVisible(bar)) << bar;
        EXPECT_FALSE(Action(ID_VIEW_BAR_FIRST + bar)->isEnabled()) << bar;
    }
    EXPECT_TRUE(RunUntil([&] { return Active()->Document().PathName() == demo && ArrowOn(12); }));
    EXPECT_TRUE(messages->Messages().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "ice-session-target-behind-a-script"));
}

// The stand-in's ICE as another instance of the program holds it.
std::unique_ptr<debugger::DeviceLock> HoldIceElsewhere()
{
    return debugger::DeviceLock::Take("\\\\?\\usb#vid_5a4e&pid_0ace#ICE0#{6f1c2a30-7b1e-4c55-9a4e-0d3b5e7c9a10}");
}

constexpr const char* kIceInUse =
    "The ICE is in use by another program! Please end the debugging there, or close that program, and try again!";

TEST_F(IceSessionTest, ResetGoBreakAndStopOnTheDemo)
{
    Start(ParseCommandLine({DemoCopy()}));

    Press(ID_DEBUG_RESET);
    ASSERT_TRUE(RunUntil([&] { return Idle() && Pane(StatusPanes::kRunState) == "Stop" && ArrowOn(12); }))
        << Pane(StatusPanes::kRunState).toStdString();
    EXPECT_EQ(Pane(StatusPanes::kTargetMode), "ICE");
    EXPECT_EQ(Downloads(), 1);
    EXPECT_EQ(Transfers("W 64: 06"), 1) << "the demo in one download frame";
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "ice-session-reset"));

    Press(ID_GO_OR_BREAK);
    ASSERT_TRUE(RunUntil([&] { return Run().targetRunning != 0; }));
    EXPECT_FALSE(ArrowOn(12));
    Press(ID_GO_OR_BREAK);
    ASSERT_TRUE(RunUntil([&] { return Idle() && Pane(StatusPanes::kRunState) == "Stop"; }));
    const uint32_t pc = App().Debugger().ProgramCounter();
    const int line = static_cast<int>(App().Assembler()->Memory().codeRecords[pc].line);
    EXPECT_GE(line, 12);
    EXPECT_TRUE(RunUntil([&] { return ArrowOn(line); })) << "halted at " << pc;
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "ice-session-halted"));

    Press(ID_STOP_DEBUGGING);
    ASSERT_TRUE(RunUntil([&] { return Pane(StatusPanes::kRunState).isEmpty() && !ArrowOn(line); }));
    EXPECT_EQ(Run().sessionActive, 0);
    EXPECT_EQ(Pane(StatusPanes::kTargetMode), "");
    EXPECT_TRUE(messages->Messages().empty());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "ice-session-left"));
}

// The read software-break option switched on during the session: kept and
// written at once, and the next F5 starts the session again with a download.
TEST_F(IceSessionTest, SwitchingTheReadBreakOnMakesTheNextRunDownloadAgain)
{
    Start(ParseCommandLine({DemoCopy()}));
    Press(ID_DEBUG_RESET);
    ASSERT_TRUE(RunUntil([&] { return Idle() && Pane(StatusPanes::kRunState) == "Stop"; }));

    App().OnIdle();
    EXPECT_TRUE(Action(ID_RD_SWBRK_DISABLE)->isChecked());
    Press(ID_RD_SWBRK_DETECT);
    App().OnIdle();
    EXPECT_TRUE(Action(ID_RD_SWBRK_DETECT)->isChecked());
    EXPECT_FALSE(Action(ID_RD_SWBRK_DISABLE)->isChecked());
    EXPECT_NE(ReadText(programFolder / "VARLO40K.IN2").find("[ICE]\r\nRD_SWBRK=DETECT\r\n"), std::string::npos);
    EXPECT_EQ(Run().sessionCurrent, 0);

    ASSERT_EQ(Downloads(), 1);
    Press(ID_GO_OR_BREAK);
    EXPECT_TRUE(RunUntil([&] { return Downloads() == 2; }));
    Press(ID_GO_OR_BREAK);
    ASSERT_TRUE(RunUntil([&] { return Idle() && Pane(StatusPanes::kRunState) == "Stop"; }));
}

// A step off the program's last statement stops the ICE outside the
// source: the message says so and the session goes stale, so the next F11
// downloads the program again and stands at its first statement instead of
// stepping on from where the ICE stopped.
TEST_F(IceSessionTest, AStopOutsideTheSourceMakesTheNextStepStartTheSessionAgain)
{
    Start(ParseCommandLine({Source("short.asm", "TQ40K12S\r\nPROGRAM\r\nStart:\r\n        PAGE3\r\n"
                                                "        MOV     M0 #0\r\n")}));
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 4);
    ASSERT_EQ(Downloads(), 1);
    StepKey();
    ASSERT_EQ(StoppedLine(), 5);

    StepKey();
    ASSERT_TRUE(RunUntil([&] { return Idle() && !messages->Messages().empty(); }));
    const uint32_t outside = App().Debugger().ProgramCounter();
    EXPECT_EQ(App().Assembler()->Memory().codeRecords[outside].line, 0u);
    char text[80];
    std::snprintf(text, sizeof text, "Over the source code range [%x], need reset again", outside);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{text});
    EXPECT_EQ(Run().sessionActive, 1);
    EXPECT_EQ(Run().sessionCurrent, 0);
    EXPECT_EQ(Run().programStands, 0);

    messages->Clear();
    StepKey();
    EXPECT_TRUE(RunUntil([&] { return Downloads() == 2; }));
    ASSERT_EQ(StoppedLine(), 4);
    EXPECT_TRUE(RunUntil([&] { return ArrowOn(4); }));
    EXPECT_EQ(App().Debugger().ProgramCounter(), 0u);
    EXPECT_EQ(Run().sessionCurrent, 1);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// The ICE is attached, but another instance of the program debugs on it.
TEST_F(IceSessionTest, AnIceThatAnotherProgramHoldsIsReportedInUse)
{
    Start(ParseCommandLine({DemoCopy()}));
    const std::unique_ptr<debugger::DeviceLock> other = HoldIceElsewhere();
    ASSERT_NE(other, nullptr);
    Press(ID_DEBUG_RESET);
    ASSERT_TRUE(RunUntil([&] { return Idle() && !messages->Messages().empty(); }));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{kIceInUse});
    EXPECT_EQ(Run().sessionActive, 0);
    EXPECT_EQ(Pane(StatusPanes::kTargetMode), "");
}

// The ICE is attached, but its lock file cannot be made ($XDG_RUNTIME_DIR
// names a regular file): Ctrl+F5 names the lock's path and the reason.
TEST_F(IceSessionTest, ALockFileThatCannotBeMadeIsSaidWithItsPathAndReason)
{
    Start(ParseCommandLine({DemoCopy()}));
    const fs::path file = pelcon.Folder() / "pelcon.ini";
    ::setenv("XDG_RUNTIME_DIR", file.c_str(), 1);
    FocusView();
    App().OnIdle();
    QTest::keySequence(&View(), QKeySequence("Ctrl+F5"));
    ASSERT_TRUE(RunUntil([&] { return Idle() && !messages->Messages().empty(); }));
    EXPECT_EQ(messages->Texts(),
              std::vector<std::string>{"The lock file of the ICE cannot be made: " + file.string() +
                                       "/ambrel-usb-#ICE0#.lock: Not a directory. Please check that path, and try "
                                       "again!"});
    EXPECT_EQ(Run().sessionActive, 0);
    EXPECT_EQ(Pane(StatusPanes::kTargetMode), "");
}

// The program's own message box: the session worker's refusal is up, and
// the worker waits for it, when a termination signal comes. The program
// ends without waiting for the worker or asking about it.
TEST_F(IceSessionTest, ATerminationSignalEndsTheProgramWhileTheSessionWorkersMessageIsUp)
{
    const ScopedPresenter programBoxes(MakeIdeMessagePresenter());
    Start(ParseCommandLine({DemoCopy()}));
    // As the program does once its frame closed (it also ends its event loop).
    App().SetFrameClosedHandler([this] {
        ++framesClosed;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    const std::unique_ptr<debugger::DeviceLock> other = HoldIceElsewhere();
    ASSERT_NE(other, nullptr);

    QString shown;
    QTimer signal;
    signal.setInterval(10);
    QObject::connect(&signal, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !shown.isEmpty())
            return;
        shown = box->text();
        App().OnTerminationSignal();
    });
    signal.start();
    Press(ID_DEBUG_RESET);
    const bool closed = RunUntil([&] { return framesClosed == 1; });
    signal.stop();
    ASSERT_TRUE(closed);
    EXPECT_EQ(shown.toStdString(), kIceInUse);
    EXPECT_TRUE(RunUntil([&] { return Idle(); })) << "the session worker went on";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Go runs the demo on the ICE, and File > Exit asks "The Command will exit
// IDE." in the program's own box. A termination signal while the box is up
// asks nothing about the debugger: the box goes, and the close ends,
// stopping the run.
TEST_F(IceSessionTest, ATerminationSignalDuringTheExitQuestionEndsTheClose)
{
    const ScopedPresenter programBoxes(MakeIdeMessagePresenter());
    Start(ParseCommandLine({DemoCopy()}));
    Press(ID_DEBUG_RESET);
    ASSERT_TRUE(RunUntil([&] { return Idle() && Pane(StatusPanes::kRunState) == "Stop" && ArrowOn(12); }));
    Press(ID_GO_OR_BREAK);
    ASSERT_TRUE(RunUntil([&] { return Run().targetRunning != 0; }));

    // As the program's start-up wires the signals.
    const TerminationSignals termination([this] { App().OnTerminationSignal(); });
    QString shown;
    WhenDialogShows<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        ::kill(::getpid(), SIGTERM);
    });
    Action(ID_APP_EXIT)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return framesClosed == 1; }, 5000));
    EXPECT_EQ(shown.toStdString(), kExitWhileBusyQuestion);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Idle()) << "the close stopped the run";
}

} // namespace
} // namespace shell::testing

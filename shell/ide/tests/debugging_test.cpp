// The Debug menu's commands in the running program: the action or key, the
// engine behind it, and what the frame shows.
#include "frame_codes.h"
#include "ide_fixture.h"

#include "ide/bars/docking_bars.h"
#include "ide/debugging/engine_debugger.h"
#include "ide/frame/ide_notify_channel.h"
#include "ide/frame/status_panes.h"
#include "ide/source_windows/asm_view.h"

#include "build_commands/build_commands.h"
#include "commands/menu_command_ids.h"
#include "ide_core/run_state.h"
#include "pelcon_sim_session.h"
#include "platform/message_box.h"
#include "run_control/run_action_table.h"
#include "session/debug_session.h"

#include <QTest>

#include <atomic>
#include <mutex>
#include <vector>

namespace shell::testing {
namespace {

constexpr const char* kProgram = "TQ40K12S\r\nPROGRAM\r\nStart:\r\n        PAGE3\r\n        MOV     M0 #0\r\n"
                                 "Loop:\r\n        JMP     Loop\r\n";

// A USB ICE that is there: detection connects it (after the test lets it
// go on), the download succeeds.
class FakeIce : public debugger::TargetLayers {
public:
    explicit FakeIce(EngineDebugger& debugger) : debugger_(debugger) {}
    bool IceDetect() override
    {
        while (held)
            std::this_thread::yield();
        debugger_.Engine()->Run().usbIceConnected = 1;
        return true;
    }
    bool IceDownloadProgram() override
    {
        ++downloads;
        debugger_.Engine()->Sim().pc = pcAfterDownload.load();
        return true;
    }
    std::atomic<bool> held{false};
    std::atomic<int> downloads{0};
    std::atomic<int32_t> pcAfterDownload{0};

private:
    EngineDebugger& debugger_;
};

class DebuggingTest : public IdeTest {
protected:
    // The program with `path` open, its debugger on the fake ICE.
    void StartOnFakeIce(const std::string& path, std::vector<std::string> switches = {}, bool held = false)
    {
        beforeInit = [this, held](CIdeApp& app) {
            auto& debugger = dynamic_cast<EngineDebugger&>(app.Debugger());
            auto ice = std::make_unique<FakeIce>(debugger);
            ice->held = held;
            ice_ = ice.get();
            debugger.UseTargetLayers(std::move(ice));
        };
        switches.insert(switches.begin(), path);
        Start(ParseCommandLine(switches));
        codes_ = std::make_unique<FrameCodes>(Frame());
    }
    void StartOpen(const std::string& path)
    {
        Start(ParseCommandLine({path}));
        codes_ = std::make_unique<FrameCodes>(Frame());
        Activate();
    }
    int CodeCount(int code) const { return static_cast<int>(std::ranges::count(codes_->Codes(), code)); }
    // The frame as the active window, its actions' states current.
    void Activate()
    {
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        App().OnIdle();
    }
    debugger::DebuggerEngine& Engine() { return *dynamic_cast<EngineDebugger&>(App().Debugger()).Engine(); }
    bool Idle() { return !App().Debugger().Busy(); }
    QString RunStatePane() { return Frame().Panes().Text(StatusPanes::kRunState); }

    FakeIce* ice_ = nullptr;
    std::unique_ptr<FrameCodes> codes_;
};

TEST_F(DebuggingTest, ResetWithoutATargetIsRefusedAndTheFrameStaysInTheEditLayout)
{
    const testing_pelcon::PelconSimSession noIce("[Pelcon]\nDevices=0\n");
    StartOpen(Source("demo.asm", kProgram));
    QAction* reset = Action(ID_DEBUG_RESET);
    ASSERT_TRUE(reset->isEnabled());
    reset->trigger();
    ASSERT_TRUE(RunUntil([&] { return Idle() && !messages->Messages().empty(); }));

    ASSERT_EQ(messages->Texts(), std::vector<std::string>{std::string(debugger::kNoIceMessage)});
    EXPECT_EQ(messages->Messages()[0].style & platform::kMsgIconMask, platform::kMsgIconInformation);
    EXPECT_TRUE(RunUntil([&] { return std::ranges::count(codes_->Codes(), IDN_LEAVE_DEBUG) == 1; }));
    EXPECT_EQ(std::ranges::count(codes_->Codes(), IDN_ENTER_DEBUG), 0);
    EXPECT_FALSE(App().Debugger().SessionActive());
    EXPECT_EQ(RunState(), 0);
    App().OnIdle();
    EXPECT_FALSE(Action(ID_STOP_DEBUGGING)->isEnabled());
}

TEST_F(DebuggingTest, TheFirstF11StartsASessionAndTheSecondStepsOnce)
{
    StartOnFakeIce(Source("demo.asm", kProgram));
    Activate();
    std::atomic<int> steps{0};
    Engine().Actions().Set(debugger::kStepInto, debugger::kIceColumn, [&steps] { ++steps; });

    ice_->held = true;
    QTest::keyClick(&Frame(), Qt::Key_F11);
    App().OnIdle();
    EXPECT_EQ(RunStatePane(), "DownLoad ..");
    EXPECT_TRUE(App().Debugger().Busy());
    App().OnIdle();
    EXPECT_FALSE(Action(ID_STEP_INTO)->isEnabled());
    EXPECT_TRUE(Action(ID_DEBUG_BREAK)->isEnabled());
    ice_->held = false;
    ASSERT_TRUE(RunUntil([&] { return Idle() && App().Debugger().SessionActive(); }));
    EXPECT_EQ(ice_->downloads, 1);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(RunUntil([&] { return std::ranges::count(codes_->Codes(), IDN_ENTER_DEBUG) == 1; }));
    App().OnIdle();
    EXPECT_EQ(RunStatePane(), "Stop");
    EXPECT_TRUE(Action(ID_STOP_DEBUGGING)->isEnabled());
    EXPECT_FALSE(Action(ID_DEBUG_BREAK)->isEnabled());

    // Offscreen, the frame is no longer the active window after the build's
    // progress window: the action of the key.
    App().OnIdle();
    ASSERT_TRUE(Action(ID_STEP_INTO)->shortcuts().contains(QKeySequence(Qt::Key_F11)));
    Action(ID_STEP_INTO)->trigger();
    ASSERT_TRUE(RunUntil([&] { return Idle() && steps == 1; }));
    EXPECT_EQ(ice_->downloads, 1);
    EXPECT_TRUE(messages->Messages().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "debug-session-after-step"));

    // Stop Debugging ends the session and the frame leaves the debug layout.
    App().OnIdle();
    Action(ID_STOP_DEBUGGING)->trigger();
    EXPECT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive(); }));
    EXPECT_TRUE(RunUntil([&] { return std::ranges::count(codes_->Codes(), IDN_LEAVE_DEBUG) == 1; }));
}

TEST_F(DebuggingTest, RunToCursorOnALineWithoutCodeSaysSo)
{
    StartOnFakeIce(Source("demo.asm", kProgram));
    Activate();
    QTest::keyClick(&Frame(), Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] { return Idle() && App().Debugger().SessionActive(); }));

    // The session shows where the chip stopped (line 4); the caret then goes
    // to line 1, the chip's name: no code.
    auto& view = dynamic_cast<AsmView&>(Active()->View());
    ASSERT_TRUE(RunUntil([&] { return view.Core().Caret().line == 3; }));
    view.Apply([](editor::CMEditView& core) { core.PlaceCaret({0, 0}); });
    App().OnIdle();
    Action(ID_RUN_TO_CURSOR)->trigger();
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{std::string(debugger::kCantRunHereMessage)});
}

// The Lu bars' View toggles work while the debug commands take a Lu source,
// which opening a .LU file makes them do.
TEST_F(DebuggingTest, TheLuBarTogglesFollowTheLuSource)
{
    StartOpen(Source("demo.asm", kProgram));
    const int luMemory = int(ID_VIEW_BAR_FIRST) + int(kLuMemoryBar);
    EXPECT_FALSE(Action(luMemory)->isEnabled());
    App().OpenDocumentFile(Source("voice.lu", "[DEVICE]\r\n"));
    App().OnIdle();
    ASSERT_TRUE(Action(luMemory)->isEnabled());
    const bool shown = Action(luMemory)->isChecked();
    Action(luMemory)->trigger();
    App().OnIdle();
    EXPECT_NE(Action(luMemory)->isChecked(), shown);
}

// "-r": the file is assembled, a session starts, then Go runs; each is
// waited for. The ICE holds the session start until the Go cell is in.
TEST_F(DebuggingTest, TheRunSwitchStartsASessionThenGoes)
{
    StartOnFakeIce(Source("demo.asm", kProgram), {"-r"}, true);
    ASSERT_TRUE(App().Build()->flags.buildOk);
    std::atomic<int> goes{0};
    Engine().Actions().Set(debugger::kGo, debugger::kIceColumn, [&goes] { ++goes; });
    ice_->held = false;
    ASSERT_TRUE(RunUntil([&] { return goes == 1 && Idle() && CodeCount(IDN_RUN_STOPPED) == 2; }));
    EXPECT_EQ(ice_->downloads, 1);
    EXPECT_TRUE(App().Debugger().SessionActive());
    EXPECT_TRUE(messages->Messages().empty()) << ::testing::PrintToString(messages->Texts());
}

// The download leaves the PC outside the program: each stop says so, and
// the sequence still ends (the stop's display marks the stop as a
// statement, so Go runs from there).
TEST_F(DebuggingTest, TheRunSwitchEndsAlsoWhenThePcIsOutsideTheProgram)
{
    StartOnFakeIce(Source("demo.asm", kProgram), {"-r"}, true);
    std::atomic<int> goes{0};
    Engine().Actions().Set(debugger::kGo, debugger::kIceColumn, [&goes] { ++goes; });
    ice_->pcAfterDownload = 0x3000;
    ice_->held = false;
    ASSERT_TRUE(RunUntil([&] { return Idle() && CodeCount(IDN_RUN_STOPPED) == 2 && messages->Messages().size() == 2; }));
    EXPECT_EQ(goes, 1);
    EXPECT_EQ(messages->Texts()[0], "Over the source code range [3000], need reset again");
    EXPECT_EQ(messages->Texts()[1], messages->Texts()[0]);
}

// A Go that runs until it is asked to stop: closing the frame breaks it,
// and the run's send to the closing frame is answered at once.
TEST_F(DebuggingTest, ClosingDuringARunEndsIt)
{
    StartOnFakeIce(Source("demo.asm", kProgram), {"-r"}, true);
    std::atomic<bool> running{false};
    debugger::DebugRunState& run = Engine().Run();
    Engine().Actions().Set(debugger::kGo, debugger::kIceColumn, [&running, &run] {
        running = true;
        while (!run.stopFlag)
            std::this_thread::yield();
    });
    ice_->held = false;
    ASSERT_TRUE(RunUntil([&] { return running.load(); }));
    Frame().close();
    EXPECT_EQ(framesClosed, 1);
    EXPECT_TRUE(RunUntil([&] { return Idle(); }));
}

} // namespace
} // namespace shell::testing

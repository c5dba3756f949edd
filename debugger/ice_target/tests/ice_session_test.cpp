// A debug session of the engine on the pelcon stand-in through the ICE
// target: the start detects and downloads, F5 runs and stops, Stop
// Debugging leaves, and a removed ICE ends the session.
#include "engine_fakes.h"
#include "ice_fixture.h"
#include "ice_target/ice_target_layers.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

using namespace std::chrono_literals;

class IceSessionTest : public ::testing::Test, public ProgramFolderPelcon {
protected:
    IceSessionTest() : ProgramFolderPelcon("[Device0]\nTranscript=ice0.log\n")
    {
        // Runs in the body, when the engine and the other members exist. No breakpoint manager is
        // given, so each hit of a breakpoint set on the operations stops the run.
        target.Attach(engine, program.State(), program.Image(), nullptr);
        shell.activeDocument = "demo.asm";
    }

    // Pumps the frame until no command or run is active, gives the workers up to 5 s to finish,
    // then pumps once more for what they left behind. A timeout is not reported here and shows in
    // the checks that follow.
    void Settle()
    {
        frame.PumpUntil([this] { return run.busy == 0 && run.runThreadActive == 0; });
        engine.Workers().WaitForAll(5s);
        frame.PumpUntil([] { return true; });
    }
    // A failed ASSERT returns from this helper only, so the calling test goes on.
    void StartOn(const std::string& source)
    {
        ASSERT_TRUE(program.Build(source));
        engine.Commands().OnDebugReset();
        Settle();
        ASSERT_EQ(run.sessionActive, 1) << ::testing::PrintToString(messages->Messages().size());
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        for (const std::string& entry : log.Entries())
            if (entry.rfind("code ", 0) == 0)
                codes.push_back(entry);
        return codes;
    }
    uint32_t Row(const std::string& name)
    {
        return RegisterRowValue(target.Operations()->RegisterTable(), name);
    }

    AssembledSource program;
    testing::GuiLog log;
    testing::FakeFrame frame{log};
    testing::FakeShell shell{log};
    testing::FakeClock clock;
    IceTargetLayers target;
    testing::FakeLu lu;
    testing::FakeRunWindow runWindow{log};
    LuDebugInfo luInfo;
    // Comes after the fakes it refers to, so it is destroyed before them.
    DebuggerEngine engine{DebuggerHosts{shell, frame, clock, program.Image(), target, lu, runWindow, luInfo}};
    DebugRunState& run = engine.Run();
};

TEST_F(IceSessionTest, ResetDownloadsTheDemoAndStandsAtItsFirstStatement)
{
    StartOn(DemoSource());
    const std::vector<std::string> transfers = TransfersAfter(0);
    EXPECT_EQ(Count(transfers, "W 64: 06"), 1u);
    // 0x48 is register 0x12 with its bits reversed, and each 03 before it counts one register
    // number and two data bytes.
    EXPECT_EQ(Count(transfers, "W 6: 03 03 03 48"), 0u) << "31 words need no register-0x12 write";
    EXPECT_EQ(Codes(), (std::vector<std::string>{"code 3", "code 1"}));
    EXPECT_EQ(run.usbIceConnected, 1);
    EXPECT_EQ(shell.runState, 2);
    EXPECT_EQ(engine.Sim().pc, 0);
    EXPECT_EQ(program.Image().CurrentPosition().line, 12u) << "PAGE3";
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(IceSessionTest, ALaterResetRestartsWithoutADownload)
{
    StartOn(DemoSource());
    // Moves the PC away from 0, so that the 0 after the second reset shows a real restart.
    engine.Runs().RunToCursor(program.SourcePath().string(), 21);
    Settle();
    ASSERT_EQ(engine.Sim().pc, 10);
    clock.now += 2000;
    engine.Commands().OnDebugReset();
    Settle();
    EXPECT_EQ(Count(TransfersAfter(0), "W 64: 06"), 1u) << "downloaded once";
    EXPECT_EQ(engine.Sim().pc, 0);
    EXPECT_EQ(run.sessionActive, 1);
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(IceSessionTest, EachF5StopsAtTheUserBreakpoint)
{
    StartOn(DemoSource());
    ASSERT_TRUE(target.Operations()->SetBreakpoint(10, true)); // INCA, line 21
    for (int go = 1; go <= 10; ++go) {
        // From the second pass on the target already stands on the breakpoint, so Go has to get
        // past address 10 before it can stop there again.
        engine.Commands().OnDebugGoOrBreak();
        Settle();
        ASSERT_EQ(engine.Sim().pc, 10) << "go " << go;
    }
    // The stop comes before INCA runs, so ten stops mean nine completed passes.
    EXPECT_EQ(Row("A"), 9u);
    EXPECT_EQ(shell.runState, 2);
}

TEST_F(IceSessionTest, TheCursorCommandsReachTheIce)
{
    StartOn(DemoSource());
    const std::string path = program.SourcePath().string();
    engine.Runs().RunToCursor(path, 21); // INCA
    Settle();
    EXPECT_EQ(engine.Sim().pc, 10);
    EXPECT_FALSE(target.Operations()->HasBreakpointAt(10)) << "the temporary breakpoint is gone";

    engine.Runs().SetPcToCursor(path, 15); // MOV A M0
    // Reads the target anew, so the checks below see what the ICE holds and not what the command
    // left in the debugger's copies.
    ASSERT_TRUE(target.Operations()->ReadTargetState()) << "what the ICE says";
    EXPECT_EQ(engine.Sim().pc, 3);
    EXPECT_EQ(target.Operations()->State().pcCopy, 3u);
    EXPECT_EQ(Row("PC"), 3u);
}

TEST_F(IceSessionTest, TheSecondF5HaltsAFreeRunAndStopDebuggingLeaves)
{
    // NOP is at address 0 and the jump to itself at 1, so the run ends only by a halt.
    StartOn("TQ40K12S\nPROGRAM\n\tNOP\nL:\n\tJMP\tL\n");
    engine.Commands().OnDebugGoOrBreak();
    ASSERT_EQ(run.busy, 1);
    // Settle would wait for a run that does not end by itself; the sleep gives the worker time to
    // start it.
    std::this_thread::sleep_for(100ms);
    engine.Commands().OnDebugGoOrBreak();
    Settle();
    EXPECT_TRUE(target.Operations()->State().haltedByUser);
    EXPECT_EQ(engine.Sim().pc, 1) << "in the loop";

    engine.Commands().OnStopDebugging();
    EXPECT_EQ(run.sessionActive, 0);
    EXPECT_EQ(run.usbIceConnected, 0);
    EXPECT_EQ(shell.runState, 0);
    EXPECT_EQ(Codes().back(), "code 4");
    EXPECT_TRUE(target.Operations()->State().fullConnect) << "the next start connects fully";
}

TEST_F(IceSessionTest, ARemovedIceEndsTheSession)
{
    StartOn(DemoSource());
    ASSERT_TRUE(pelcon.Control("remove"));
    engine.Commands().OnDebugGoOrBreak();
    Settle();
    EXPECT_EQ(messages->Messages().size(), 1u);
    EXPECT_EQ(messages->Messages().at(0).text, kIceLostText);
    EXPECT_EQ(run.sessionActive, 0);
    EXPECT_EQ(shell.runState, 0);
    // The code that Stop Debugging sends goes out here too, and only once, although the lost ICE
    // ended the session.
    EXPECT_EQ(log.Count("code 4"), 1);
}

} // namespace
} // namespace debugger

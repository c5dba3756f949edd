// The Lu emulator's steps on the stand-in simulator: step out at a return
// and at a call, step over a calling line, and the ends of a run that
// loops on itself.
#include "emulator/lu_run_actions.h"
#include "emulator/module_manager.h"

#include "testsupport/test_folders.h"
#include "engine_fakes.h"

#include "assembler/rom_outputs.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"
#include "sim_pacing/sim_pacing.h"

#include <gtest/gtest.h>

#include <thread>

namespace debugger {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class NoPanelHost : public KeyboardPanelHost {
public:
    uintptr_t Create(std::function<void(int, int)>) override { return 0; }
    void Show() override {}
    void Destroy() override {}
    void FitPanel(uintptr_t, int, int) override {}
};

// Address: word, line (0 operand word of the line before).
struct ImageWord {
    uint16_t word;
    uint32_t line;
};
const ImageWord kImage[] = {
    {0x054, 1},  // 0 INCA
    {0xC80, 2},  // 1 Lu call to 5
    {0x005, 0},  // 2 its target
    {0x054, 3},  // 3 INCA: the return target
    {0xF85, 4},  // 4 Lu return with nothing called
    {0x054, 10}, // 5 the subroutine
    {0xF85, 11}, // 6 Lu return
    {0x000, 12}, // 7 JMP 7
    {0x007, 0},  // 8
};

class LuRunActionsTest : public ::testing::Test {
protected:
    LuRunActionsTest()
    {
        fs::create_directory_symlink(fs::path(testsupport::kProgramDir) / "DLL", folder / "DLL");
        folder.Write("VARLO40K.INI", "[SimulatorModule]\r\nSimulator=DLL\\luemu_sim.DLL\r\nChipInfo=DLL\\luemu_chip.DLL\r\n");
        folder.Write("TQ40K.PRF", "[Profile]\r\nItems=1\r\nRegisterItem=0\r\n[Registers]\r\nCount=1\r\nName0=A\r\n");
        std::vector<uint16_t> words;
        uint32_t lastLine = 0;
        for (size_t a = 0; a < std::size(kImage); ++a) {
            words.push_back(kImage[a].word);
            const bool operand = kImage[a].line == 0;
            lastLine = operand ? lastLine : kImage[a].line;
            image.records[static_cast<int32_t>(a)] =
                assembler::CodeRecord{lastLine, 0, operand ? assembler::kMarkLaterWord : assembler::kMarkStatementStart, 0};
        }
        const fs::path bin = folder.Write("LU.BIN", assembler::PackRomImage(words));
        EXPECT_TRUE(lu.LoadModules((folder / "VARLO40K.INI").string(), (folder / "TQ40K.PRF").string(), std::nullopt));
        EXPECT_TRUE(lu.SimLoadImage(bin.string()));
        EXPECT_TRUE(lu.ConnectModules(std::nullopt));
        context.run.sessionActive = 1;
    }
    // The emulator, reset, stepped to `address` (the image's first words run straight on).
    void StandAt(int32_t address)
    {
        ASSERT_TRUE(lu.SimReset());
        for (int steps = 0; lu.SimGetPc() != address; ++steps) {
            ASSERT_LT(steps, 16);
            ASSERT_TRUE(lu.SimStep(1));
        }
        context.sim.pc = address;
    }

    SimBackEndHooks RecordingHooks()
    {
        SimBackEndHooks hooks;
        hooks.snapshotTargetValues = [this] { bracketCalls.push_back("snapshot"); };
        hooks.runEnded = [this] { bracketCalls.push_back("ended"); };
        return hooks;
    }

    platform::TemporaryFolder folder;
    platform::ScopedRecordingPresenter messages;
    GuiLog log;
    FakeFrame frame{log};
    FakeShell shell{log};
    FakeClock clock;
    FakeImage image;
    FakeTarget target;
    FakeRunWindow runWindow{log};
    LuDebugInfo luInfo;
    NoPanelHost panels;
    ModuleManager lu{folder.Path(), panels};
    EngineContext context{DebuggerHosts{shell, frame, clock, image, target, lu, runWindow, luInfo}};
    SteadyPerformanceCounter counter;
    PacingHost pacingHost;
    SimPacing pacing{counter, pacingHost, context.sim.cycleCount};
    std::vector<std::string> bracketCalls;
    SimBackEnd backEnd{context.sim, context.run, image, shell, pacing, nullptr, RecordingHooks()};
    LuRunActions actions{context, backEnd, [](int32_t address) {
                             return address < int32_t(std::size(kImage)) ? kImage[address].word : uint16_t{0};
                         }};
};

TEST_F(LuRunActionsTest, StepOutAtAReturnIsOneStepAndAtACallRunsToTheWordAfterItAndGoesOn)
{
    StandAt(1);
    actions.LuStepInto();
    EXPECT_EQ(context.sim.pc, 5);
    actions.LuStepInto();
    ASSERT_EQ(context.sim.pc, 6);
    actions.LuStepOut();
    EXPECT_EQ(context.sim.pc, 3) << "the one return";
    EXPECT_EQ(image.CurrentPosition().line, 3u);

    StandAt(1);
    actions.LuStepOut();
    EXPECT_EQ(context.sim.pc, 5) << "through 3 and the return at 4, which has nothing to return to";
    EXPECT_EQ(shell.RunState(), 2);
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(LuRunActionsTest, StepOverACallingLineStopsAtTheSubroutinesFirstInstruction)
{
    StandAt(1);
    actions.LuStepOver();
    EXPECT_EQ(context.sim.pc, 5);
    EXPECT_EQ(image.CurrentPosition().line, 10u);
}

TEST_F(LuRunActionsTest, ALineThatLoopsOnItselfEndsAtBreak)
{
    StandAt(7);
    context.run.stopFlag = 1;
    actions.LuStepOver();
    EXPECT_EQ(context.sim.pc, 7);

    // Go on the loop returns once the simulator is told to stop.
    context.run.stopFlag = 0;
    std::atomic<bool> ended{false};
    std::thread go([&] {
        actions.LuGo();
        ended = true;
    });
    while (!ended)
        lu.SimStop();
    go.join();
    EXPECT_EQ(context.sim.pc, 7);
}

// The simulation back end brackets each action; a stop on a line removed by
// an edit steps on with the emulator's step to the next line that stands.
TEST_F(LuRunActionsTest, TheBackEndsBracketSkipsRemovedLinesWithTheEmulatorsStep)
{
    context.run.luEmulatorMode = 1;
    image.records[5].line = assembler::kLineRemovedByEdit;
    StandAt(1);
    actions.LuStepInto();
    EXPECT_EQ(context.sim.pc, 6) << "the call's target, 5, is on a removed line";
    EXPECT_EQ(image.CurrentPosition().line, 11u);
    EXPECT_EQ(bracketCalls, (std::vector<std::string>{"snapshot", "ended"}));
    EXPECT_EQ(shell.RunState(), 2);
    EXPECT_EQ(context.sim.runSerial % 2, 0u) << "the run has ended";
}

// Run to an address is a bracketed run like Go: it stops at a breakpoint on
// the way and says so, and a user's breakpoint at the address stays.
TEST_F(LuRunActionsTest, RunToAnAddressStopsWhereTheEmulatorStopsAndKeepsTheUsersBreakpoints)
{
    ASSERT_TRUE(actions.LuSetBreakpointAtLine(0, 10));
    StandAt(0);
    actions.LuRunToAddress(3);
    EXPECT_EQ(context.sim.pc, 5) << "the breakpoint in the subroutine comes first";
    EXPECT_EQ(context.sim.prevPc, 0);
    EXPECT_EQ(image.CurrentPosition().line, 10u);
    EXPECT_EQ(bracketCalls, (std::vector<std::string>{"snapshot", "ended"}));
    EXPECT_EQ(shell.RunState(), 2);

    actions.LuRunToAddress(3);
    EXPECT_EQ(context.sim.pc, 3);
    StandAt(0);
    actions.LuRunToAddress(5);
    EXPECT_EQ(context.sim.pc, 5);
    StandAt(0);
    actions.LuRunToAddress(3);
    EXPECT_EQ(context.sim.pc, 5) << "the user's breakpoint at 5 stayed";
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(LuRunActionsTest, ItemValuesAreSavedForTheChangeMarks)
{
    actions.LuSaveItemValues();
    EXPECT_EQ(actions.SavedItemValue(0), 0u);
    StandAt(0);
    actions.LuStepInto(); // INCA
    EXPECT_TRUE(actions.LuItemValueChanged(0)) << "A was 0 before the step";
    actions.LuSaveItemValues();
    EXPECT_TRUE(actions.LuItemValueChanged(0)) << "the profile's initial value is 0";
    uint32_t cell = 9;
    EXPECT_TRUE(actions.LuReadMemory(0, &cell, 1));
    EXPECT_EQ(cell, 0u);
}

// A session that stands takes the values as they read then for the
// reference: after the earlier runs changed A and moved the program counter,
// nothing shows changed until the next action.
TEST_F(LuRunActionsTest, ASessionThatStandsShowsNothingChanged)
{
    StandAt(0);
    actions.LuStepInto(); // INCA
    actions.LuStepInto(); // the Lu call
    bracketCalls.clear();
    // Reset and run on through the subroutine: A counted twice since.
    StandAt(3);
    ASSERT_TRUE(actions.LuItemValueChanged(0));
    ASSERT_NE(context.sim.prevPc, 3);

    actions.TakeChangeReference();
    EXPECT_FALSE(actions.LuItemValueChanged(0)) << "A as the emulator holds it now";
    EXPECT_EQ(context.sim.prevPc, 3) << "the PC row compares with where the session stands";
    EXPECT_EQ(bracketCalls, std::vector<std::string>{"snapshot"}) << "the RAM reference too, without a run";
    actions.LuStepInto(); // INCA
    EXPECT_TRUE(actions.LuItemValueChanged(0));
}

} // namespace
} // namespace debugger

#include "engine_fakes.h"

#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace debugger::testing {
namespace {

// A program folder with LuDebugging.ini and a chip index, and a Lu build
// X.LU / X.ASM beside X.prj, the emulator settings.
class LuFolder {
public:
    LuFolder()
    {
        folder_.Write("Prog/LuDebugging.ini", "[TQ40K]\r\nMemoryStartAddr=48\r\n");
        folder_.Write("Prog/VARLO40K.INI", "[Chip]\r\nChipIndexFile=chips\\INDEX.INI\r\n");
        folder_.Write("Prog/chips/INDEX.INI",
                      "[Chip]\r\nCount=2\r\nChip0-Name=TM37\r\nChip0-Profile=TM37.PRF\r\n"
                      "Chip1-Name=tq40\r\nChip1-Profile=TQ40K.PRF\r\n");
        folder_.Write("Work/X.LU", "[DEVICE]\r\n");
        folder_.Write("Work/X.ASM", "");
        WriteSettings(1, 0);
        platform::SetProgramFolder(folder_ / "Prog");
        LuDebugInfoStale = false;
    }
    ~LuFolder()
    {
        platform::SetProgramFolder(saved_);
        LuDebugInfoStale = true;
    }
    void WriteSettings(int useEmulator, int useKeyboard)
    {
        folder_.Write("Work/X.prj", "[General]\r\nUseEmulator=" + std::to_string(useEmulator) +
                                        "\r\n[Simulator]\r\nUseKeyboard=" + std::to_string(useKeyboard) +
                                        "\r\nKbdFilePathName=C:\\pads\\keys.kbd\r\n");
    }
    std::string Path(const char* name) const { return (folder_ / "Work" / name).string(); }
    std::string ProgramPath(const char* name) const { return (folder_ / "Prog" / name).string(); }

private:
    platform::TemporaryFolder folder_;
    std::filesystem::path saved_ = platform::ProgramFolder();
};

// Reset with `inFront` in front and `target` the build target, the ICE chosen.
void ResetOnTheIce(EngineFixture& f, LuFolder& lu, const char* inFront, const char* target)
{
    lu.WriteSettings(0, 0);
    f.target.icePresent = true;
    f.shell.activeDocument = lu.Path(inFront);
    f.shell.buildTarget = lu.Path(target);
    f.engine.Commands().OnDebugReset();
    f.Settle();
}

// A session stands, started without a message, on a Lu script's program
// (`script` 1) with the script debugged, or on an assembly program (0).
void ExpectSessionOfProgramKind(const EngineFixture& f, const platform::ScopedRecordingPresenter& messages, int script)
{
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(f.run.sessionActive, 1);
    EXPECT_EQ(f.run.luScriptProgram, script);
    EXPECT_EQ(f.run.luSourceActive, script);
    EXPECT_EQ(f.run.lastBuildWasLu, script);
}

TEST(DebugCommands, ResetInTheAsmOfALuBuildDebugsTheLuSource)
{
    platform::ScopedRecordingPresenter messages;
    LuFolder lu;
    lu.WriteSettings(0, 0);
    EngineFixture f;
    f.shell.activeDocument = lu.Path("X.ASM");
    // The target of the Lu build: the .ASM beside the script.
    f.shell.buildTarget = lu.Path("X.ASM");
    f.run.lastBuildWasLu = 1;
    f.engine.Commands().OnDebugReset();
    f.Settle();
    const std::vector<FrameNotice> notices = f.frame.Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.front().code, kFrameActivateFile);
    EXPECT_EQ(notices.front().path, lu.Path("X.LU"));
    EXPECT_EQ(f.run.luSourceActive, 1);
    EXPECT_EQ(f.target.detects, 1);
}

TEST(DebugCommands, ResetAfterAnAssemblyBuildStaysInTheAsm)
{
    platform::ScopedRecordingPresenter messages;
    LuFolder lu;
    EngineFixture f;
    f.shell.activeDocument = lu.Path("X.ASM");
    f.engine.Commands().OnDebugReset();
    f.Settle();
    EXPECT_EQ(f.log.Count("code 7"), 0);
    EXPECT_EQ(f.run.luSourceActive, 0);
}

// Every run command debugs the build target's program: a script in front,
// opened and being edited but never built, takes no part when the target is
// an assembly source; neither its debug information nor its edits are asked
// for.
TEST(DebugCommands, RunCommandsWithAScriptInFrontDebugTheAssemblyTarget)
{
    const struct {
        const char* command;
        void (DebugCommands::*run)();
    } commands[] = {
        {"Reset", &DebugCommands::OnDebugReset},
        {"Go", &DebugCommands::OnDebugGo},
        {"Step Into", &DebugCommands::OnDebugStepInto},
        {"Step Over", &DebugCommands::OnDebugStepOver},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        platform::ScopedRecordingPresenter messages;
        LuFolder lu;
        LuDebugInfoStale = true;
        EngineFixture f;
        f.target.icePresent = true;
        f.run.luSourceActive = 1;
        f.shell.activeDocument = lu.Path("X.LU");
        f.shell.activeModified = true;
        f.shell.buildTarget = lu.Path("MINE.ASM");
        (f.engine.Commands().*c.run)();
        f.Settle();
        ExpectSessionOfProgramKind(f, messages, 0);
    }
}

// A session on an assembly program leaves the Lu flags clear; the script
// then built is the target, and the next session start debugs the script,
// whichever command starts it and whether the script or its .ASM is in front.
TEST(DebugCommands, ASessionStartAfterAnAssemblySessionDebugsTheScriptThatIsTheTarget)
{
    const struct {
        const char* command;
        const char* inFront;
        std::function<void(EngineFixture&)> start;
    } commands[] = {
        {"F5", "X.LU", [](EngineFixture& f) { f.engine.Commands().OnDebugGoOrBreak(); }},
        {"F5", "X.ASM", [](EngineFixture& f) { f.engine.Commands().OnDebugGoOrBreak(); }},
        {"Go", "X.ASM", [](EngineFixture& f) { f.engine.Commands().OnDebugGo(); }},
        {"Reset", "X.ASM", [](EngineFixture& f) { f.engine.Commands().OnDebugReset(); }},
        {"Step Into", "X.ASM", [](EngineFixture& f) { f.engine.Commands().OnDebugStepInto(); }},
        {"Step Over", "X.LU", [](EngineFixture& f) { f.engine.Commands().OnDebugStepOver(); }},
        {"Run to Cursor", "X.LU", [](EngineFixture& f) { f.engine.Runs().RunToCursor("A.ASM", 12); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(std::string(c.command) + " in " + c.inFront);
        platform::ScopedRecordingPresenter messages;
        LuFolder lu;
        EngineFixture f;
        ResetOnTheIce(f, lu, "MINE.ASM", "MINE.ASM");
        ASSERT_EQ(f.run.sessionActive, 1);
        f.engine.Commands().OnStopDebugging();
        ASSERT_EQ(f.run.luSourceActive, 0);

        f.shell.activeDocument = lu.Path(c.inFront);
        f.shell.buildTarget = lu.Path("X.ASM");
        c.start(f);
        f.Settle();
        ExpectSessionOfProgramKind(f, messages, 1);
    }
}

// In a standing session on a script's program, a step in the generated .ASM
// steps the assembly, as before.
TEST(DebugCommands, AStepInTheAsmOfAStandingScriptSessionStaysInTheAsm)
{
    platform::ScopedRecordingPresenter messages;
    LuFolder lu;
    EngineFixture f;
    ResetOnTheIce(f, lu, "X.LU", "X.ASM");
    ASSERT_EQ(f.run.luSourceActive, 1);
    f.shell.activeDocument = lu.Path("X.ASM");
    f.engine.Commands().OnDebugStepInto();
    f.Settle();
    EXPECT_EQ(f.run.luSourceActive, 0);
    EXPECT_EQ(f.run.sessionActive, 1);
}

TEST(DebugCommands, GoOnAModifiedLuSourceAsksForARebuild)
{
    platform::ScopedRecordingPresenter messages;
    LuFolder lu;
    LuDebugInfoStale = true;
    EngineFixture f;
    f.shell.activeDocument = lu.Path("X.LU");
    f.shell.activeModified = true;
    f.engine.Commands().OnDebugGo();
    f.Settle();
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"The Lu file has benn modified! Please rebuild!"}));
    EXPECT_EQ(f.lu.loads, 0);
    EXPECT_EQ(f.run.busy, 0);
    EXPECT_TRUE(f.log.Entries().empty());
}

TEST(DebugCommands, WithoutTheLuDebuggerIniNoLuSessionStarts)
{
    platform::ScopedRecordingPresenter messages;
    platform::TemporaryFolder empty;
    const std::filesystem::path saved = platform::ProgramFolder();
    platform::SetProgramFolder(empty.Path());
    LuDebugInfoStale = true;
    EngineFixture f;
    f.shell.activeDocument = "X.LU";
    f.engine.Commands().OnDebugGo();
    platform::SetProgramFolder(saved);
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"The Lu Debugger ini file dose not exist!"}));
    EXPECT_EQ(f.lu.loads, 0);
}

// Every session start, whatever command makes it, takes its target from the
// build target's settings; a standing session keeps its own.
TEST(DebugCommands, EachSessionStartTakesTheTargetTheSettingsChoose)
{
    LuFolder lu;
    EngineFixture f;
    f.shell.activeDocument = lu.Path("X.LU");
    f.shell.buildTarget = lu.Path("X.ASM");
    f.image.labels["@@Start"] = 0;
    f.target.icePresent = true;
    std::atomic<int> luGoes{0};
    f.engine.Actions().Set(kLuGo, kIceColumn, [&luGoes] { ++luGoes; });

    // The first Go loads and connects the modules and starts the session.
    f.engine.Commands().OnDebugGo();
    f.Settle();
    EXPECT_EQ(f.lu.loads, 1);
    EXPECT_EQ(f.lu.lastProfile, lu.ProgramPath("chips/TQ40K.PRF"));
    EXPECT_EQ(f.lu.lastPanel, std::nullopt);
    EXPECT_EQ(f.lu.connects, 1);
    EXPECT_EQ(f.run.luEmulatorMode, 1);
    EXPECT_EQ(f.run.sessionActive, 1);
    EXPECT_EQ(luGoes, 0);

    // The session stands: Go goes on in it, also after the settings changed.
    lu.WriteSettings(1, 1);
    f.engine.Commands().OnDebugGo();
    f.Settle();
    EXPECT_EQ(f.lu.loads, 1);
    EXPECT_EQ(f.lu.connects, 1);
    EXPECT_EQ(luGoes, 1);

    // The next session's start loads the modules again for the keyboard panel.
    f.engine.Commands().OnStopDebugging();
    f.engine.Commands().OnDebugGoOrBreak();
    f.Settle();
    EXPECT_EQ(f.lu.unloads, 1);
    EXPECT_EQ(f.lu.loads, 2);
    EXPECT_EQ(f.lu.lastPanel, std::optional<std::string>("C:\\pads\\keys.kbd"));
    EXPECT_EQ(f.lu.connects, 2);
    EXPECT_EQ(f.run.sessionActive, 1);
    EXPECT_EQ(f.target.detects, 0);

    // Without the emulator chosen, Reset starts on the ICE.
    lu.WriteSettings(0, 0);
    f.engine.Commands().OnStopDebugging();
    f.engine.Commands().OnDebugReset();
    f.Settle();
    EXPECT_EQ(f.run.luEmulatorMode, 0);
    EXPECT_EQ(f.run.usbIceConnected, 1);
    EXPECT_EQ(f.target.detects, 1);
    EXPECT_EQ(f.lu.connects, 2);

    // And after that ICE session, the emulator chosen again: Go starts on it.
    lu.WriteSettings(1, 0);
    f.engine.Commands().OnStopDebugging();
    f.engine.Commands().OnDebugGo();
    f.Settle();
    EXPECT_EQ(f.run.luEmulatorMode, 1);
    EXPECT_EQ(f.run.usbIceConnected, 0);
    EXPECT_EQ(f.run.sessionActive, 1);
    EXPECT_EQ(f.lu.connects, 3);
    EXPECT_EQ(f.target.detects, 1);
}

// Go as the first action of a program run: the build names the target, whose
// settings then choose the emulator.
TEST(DebugCommands, GoAsTheFirstActionReadsTheSettingsOfTheTargetItsBuildNames)
{
    LuFolder lu;
    EngineFixture f;
    f.shell.activeDocument = lu.Path("X.LU");
    f.shell.builtTarget = lu.Path("X.ASM");
    f.image.labels["@@Start"] = 0;
    f.engine.Commands().OnDebugGo();
    f.Settle();
    EXPECT_EQ(f.run.luEmulatorMode, 1);
    EXPECT_EQ(f.run.sessionActive, 1);
    EXPECT_EQ(f.lu.connects, 1);
    EXPECT_EQ(f.target.detects, 0);
}

// Run to Cursor without a session starts it on the chosen target too.
TEST(DebugCommands, RunToCursorWithoutASessionStartsItOnTheEmulatorWhenChosen)
{
    LuFolder lu;
    EngineFixture f;
    f.shell.activeDocument = lu.Path("X.LU");
    f.shell.buildTarget = lu.Path("X.ASM");
    f.image.labels["@@Start"] = 0;
    std::atomic<int> runsToAddress{0};
    f.engine.Actions().SetRunToCursor(kLuRunToAddress, [&runsToAddress] { ++runsToAddress; });
    f.engine.Runs().RunToCursor("A.ASM", 12);
    f.Settle();
    EXPECT_EQ(f.run.luEmulatorMode, 1);
    EXPECT_EQ(f.run.sessionActive, 1);
    EXPECT_EQ(f.target.detects, 0);
    EXPECT_EQ(runsToAddress, 1);
}

TEST(DebugCommands, GoOnALuSourceWithoutTheEmulatorGoesOnTheIce)
{
    LuFolder lu;
    lu.WriteSettings(0, 0);
    EngineFixture f;
    f.StartIceSession();
    f.shell.activeDocument = lu.Path("X.LU");
    f.shell.buildTarget = lu.Path("X.ASM");
    std::atomic<int> goes{0};
    f.engine.Actions().Set(kGo, kIceColumn, [&goes] { ++goes; });
    f.engine.Commands().OnDebugGo();
    f.Settle();
    EXPECT_EQ(goes, 1);
    EXPECT_EQ(f.lu.loads, 0);
    EXPECT_EQ(f.run.luSourceActive, 1);
    EXPECT_EQ(f.run.lastBuildWasLu, 1);
}

TEST(DebugCommands, F5BreaksABusyRunAndGoesWhenIdle)
{
    EngineFixture f;
    f.StartIceSession();
    Gate gate;
    std::atomic<int> goes{0};
    f.engine.Actions().Set(kGo, kIceColumn, [&goes, wait = gate.Waiter()] {
        ++goes;
        wait();
    });
    f.engine.Commands().OnDebugGoOrBreak();
    EXPECT_EQ(f.run.busy, 1);
    const int revalidations = f.target.revalidations;
    f.engine.Commands().OnDebugGoOrBreak();
    EXPECT_EQ(f.run.stopFlag, 1);
    EXPECT_EQ(f.target.revalidations, revalidations);
    gate.Open();
    f.Settle();
    EXPECT_EQ(goes, 1);
    EXPECT_EQ(f.run.busy, 0);
}

} // namespace
} // namespace debugger::testing

// The single-file road: the target from the active document, the question
// before a debug start, the checksum second pass, .REASSEMBLY chains, the
// Lu translation and the end of the build.
#include "build_fixture.h"

#include "assembler/rom_outputs.h"
#include "binder/wave_host_table.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>

namespace shell::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

using SingleFileBuildTest = BuildRoadTest;

TEST_F(SingleFileBuildTest, NoTargetBuildsNothingAndClearsBuildOk)
{
    commands.flags.buildOk = true;
    EXPECT_TRUE(commands.OnCommand(ID_ASSEMBLY));
    EXPECT_FALSE(commands.flags.buildOk);
    EXPECT_FALSE(commands.flags.buildRan);
    EXPECT_EQ(project.buildTarget, "");
    EXPECT_THAT(hosts.calls, ElementsAre("title"));
    EXPECT_TRUE(presenter->Messages().empty());
}

TEST_F(SingleFileBuildTest, AssemblyTakesTheFocusedDocument)
{
    hosts.focusedAsm = Source("good.asm", kGood);
    commands.OnCommand(ID_ASSEMBLY);
    EXPECT_EQ(project.buildTarget, hosts.focusedAsm);
    EXPECT_TRUE(commands.flags.buildOk);
    EXPECT_TRUE(commands.flags.buildRan);
    EXPECT_FALSE(commands.flags.running);
    EXPECT_TRUE(fs::exists(sources / "good.BIN"));
    EXPECT_EQ(commands.flags.lastBin, (sources / "good.BIN").string());
    EXPECT_EQ(ProjectTitleSuffix(project), " {" + hosts.focusedAsm + "}");
}

TEST_F(SingleFileBuildTest, DebugStartBuildsOnlyWhatChanged)
{
    hosts.focusedAsm = Source("good.asm", kGood);
    commands.OnCommand(ID_ASSEMBLY);
    ASSERT_TRUE(commands.flags.buildOk);
    fs::remove(sources / "good.BIN");

    // No edit since the build: nothing is assembled.
    EXPECT_TRUE(commands.BuildBeforeDebug());
    EXPECT_FALSE(fs::exists(sources / "good.BIN"));

    // An edit while a session runs: No proceeds with the old image and
    // clears the changed flag, so the next start asks no more.
    hosts.sessionActive = true;
    commands.NoteChange();
    presenter->QueueAnswer(platform::kAnswerNo);
    EXPECT_TRUE(commands.BuildBeforeDebug());
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{std::string(kOutOfDateQuestion)});
    EXPECT_FALSE(commands.Changed());
    EXPECT_FALSE(fs::exists(sources / "good.BIN"));
    EXPECT_TRUE(commands.BuildBeforeDebug());
    EXPECT_EQ(presenter->Messages().size(), 1u);

    // Without a session an edit is built without asking, the modified
    // documents saved first.
    hosts.sessionActive = false;
    hosts.documents = {{hosts.focusedAsm, true}, {"", true}, {"/x/kept.asm", false}};
    commands.NoteChange();
    EXPECT_TRUE(commands.BuildBeforeDebug());
    EXPECT_TRUE(fs::exists(sources / "good.BIN"));
    EXPECT_THAT(hosts.calls, Contains("save " + hosts.focusedAsm));
    EXPECT_THAT(hosts.calls, Not(Contains("save /x/kept.asm")));
    EXPECT_EQ(presenter->Messages().size(), 1u);
}

TEST_F(SingleFileBuildTest, ChecksumTestModeTakesASecondPass)
{
    std::string text = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n@_TestMode_Checksum_@\nStart:\n";
    for (int i = 0; i < 64; ++i)
        text += " MOV R1, #" + std::to_string(i + 1) + "\n";
    hosts.focusedAsm = Source("sum.asm", text + " JMP Start\n");
    commands.OnCommand(ID_ASSEMBLY_SET_PROJ);
    ASSERT_TRUE(commands.flags.buildOk);
    EXPECT_FALSE(state.checksum.firstRun);
    EXPECT_FALSE(state.build.writeOutputs); // the request ends with the second pass
    // The second pass puts the first pass's XOR checksum into the last
    // word, so that the XOR over the image comes out 0.
    const std::string bin = ReadFile(sources / "sum.BIN");
    std::vector<uint16_t> words;
    for (size_t i = 0; i + 1 < bin.size(); i += 2)
        words.push_back(static_cast<uint16_t>((static_cast<uint8_t>(bin[i]) << 7) | (bin[i + 1] & 0x7F)));
    ASSERT_EQ(words.size(), 65536u);
    EXPECT_NE(words.back(), 0);
    EXPECT_EQ(assembler::RomWordXor(words), 0);
    EXPECT_TRUE(fs::exists(sources / "sum.RPT"));
}

TEST_F(SingleFileBuildTest, AssembleAndSetProjectFollowsReassemblyFiles)
{
    hosts.focusedAsm = Source("a.asm", std::string(kGood) + ".REASSEMBLY b.asm\n");
    Source("b.asm", std::string(kOther) + ".REASSEMBLY A.ASM\n"); // back to the first: the chain ends
    commands.OnCommand(ID_BUILD);
    EXPECT_TRUE(commands.flags.buildOk);
    EXPECT_TRUE(fs::exists(sources / "a.BIN"));
    EXPECT_TRUE(fs::exists(sources / "b.BIN"));
    EXPECT_EQ(project.buildTarget, (sources / "b.asm").string());
    EXPECT_EQ(state.build.reassemblyName, "");
}

TEST_F(SingleFileBuildTest, FailedBuildShowsItsMessagesAndTheConversionLog)
{
    hosts.focusedAsm = Source("bad.asm", kBad);
    hosts.debugLayout = true;
    const std::string errorLog = (sources / "ERROR#XO.LOG").string();
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        hosts.calls.clear();
        commands.flags.hiddenMode = hidden;
        AudioConversionFailed() = 1;
        commands.OnCommand(ID_ASSEMBLY);
        AudioConversionFailed() = 0;
        EXPECT_FALSE(commands.flags.buildOk);
        EXPECT_TRUE(commands.flags.buildRan);
        EXPECT_THAT(hosts.calls, Contains("leave debug layout"));
        if (hidden)
            EXPECT_THAT(hosts.calls, Not(Contains("first message")));
        else
            EXPECT_THAT(hosts.calls, ::testing::IsSupersetOf(std::vector<std::string>{"first message", "close " + errorLog, "open " + errorLog}));
    }
}

// A build the user stopped blocks its outputs: there is no message to lead
// to. The next build starts unblocked.
TEST_F(SingleFileBuildTest, AStoppedBuildLeadsToNoMessage)
{
    struct StopAtOnce : assembler::AsmBuildProgress {
        bool StopRequested() override { return true; }
    } stop;
    assembler::AsmBuildProgress* const progress = state.host.progress;
    hosts.focusedAsm = Source("good.asm", kGood);
    state.host.progress = &stop;
    commands.OnCommand(ID_ASSEMBLY);
    EXPECT_FALSE(commands.flags.buildOk);
    EXPECT_TRUE(state.build.outputsBlocked);
    EXPECT_THAT(hosts.calls, Not(Contains("first message")));
    EXPECT_FALSE(fs::exists(sources / "good.BIN"));

    state.host.progress = progress;
    commands.OnCommand(ID_ASSEMBLY);
    EXPECT_TRUE(commands.flags.buildOk);
    EXPECT_FALSE(state.build.outputsBlocked);
}

TEST_F(SingleFileBuildTest, LuTranslationBeforeTheAssembly)
{
    const std::string lu = Source("x.LU", "[DEVICE]\n");
    Source("x.ASM", kGood);
    hosts.focusedAsm = lu;
    commands.flags.luMode = true;

    // Errors: listed, counted, the .ASM emptied, nothing assembled.
    commands.NoteChange();
    hosts.luErrors = 2;
    commands.OnCommand(ID_ASSEMBLY);
    EXPECT_EQ(project.buildTarget, (sources / "x.ASM").string());
    EXPECT_THAT(hosts.calls, Contains("translate " + lu));
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"There are 2 errors during translation."});
    EXPECT_TRUE(commands.flags.luErrors);
    EXPECT_FALSE(commands.flags.buildOk);
    EXPECT_EQ(ReadFile(sources / "x.ASM"), "");
    EXPECT_FALSE(fs::exists(sources / "x.BIN"));

    // A clean translation goes on to the assembly.
    Source("x.ASM", kGood);
    commands.NoteChange();
    hosts.luErrors = 0;
    commands.OnCommand(ID_ASSEMBLY);
    EXPECT_TRUE(commands.flags.buildOk);
    EXPECT_TRUE(fs::exists(sources / "x.BIN"));
}

// A debug start with no edit counted still translates a Lu script whose
// .ASM is missing or older than the script (never built, or changed outside
// the program), and then assembles what the translation made.
TEST_F(SingleFileBuildTest, ADebugStartTranslatesAScriptNewerThanItsAsm)
{
    struct Case {
        const char* name;
        bool luMode;
        std::optional<int> asmAgeSeconds; // the .ASM's age against the script's; none: no .ASM
        bool translated;
    };
    const Case cases[] = {
        {"never-built", true, std::nullopt, true},
        {"changed-since", true, 10, true},
        {"built-since", true, -10, false},
        {"assembly-window", false, 10, false},
    };
    hosts.luErrors = 0;
    hosts.translation = kGood;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lu = Source(std::string(c.name) + ".LU", "[DEVICE]\n");
        const fs::path generated = fs::path(lu).replace_extension(".ASM");
        if (c.asmAgeSeconds) {
            Source(generated.filename().string(), kGood);
            fs::last_write_time(generated, Time(lu) - std::chrono::seconds(*c.asmAgeSeconds));
        }
        hosts.focusedAsm = c.luMode ? lu : generated.string();
        hosts.calls.clear();
        project.buildTarget.clear();
        commands.flags.luMode = c.luMode;
        commands.flags.buildOk = true;

        commands.BuildBeforeDebug();
        EXPECT_EQ(std::ranges::count(hosts.calls, "translate " + lu), c.translated ? 1 : 0)
            << ::testing::PrintToString(hosts.calls);
        EXPECT_EQ(fs::exists(fs::path(lu).replace_extension(".BIN")), c.translated);
    }
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{});
}

// A focused Lu script whose image is the last one built: a session start
// builds it again; a run inside the session keeps the loaded image.
TEST_F(SingleFileBuildTest, FocusedLuScriptOfTheLastImage)
{
    struct Case {
        const char* focused;
        bool sessionActive;
        bool rebuilt;
    };
    const Case cases[] = {
        {"good.lu", false, true},
        {"good.lu", true, false},
        {"other.lu", false, false},
        {"good.asm", false, false},
    };
    hosts.focusedAsm = Source("good.asm", kGood);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focused) + (c.sessionActive ? " in a session" : ""));
        commands.OnCommand(ID_ASSEMBLY);
        ASSERT_EQ(commands.flags.lastBin, (sources / "good.BIN").string());
        fs::remove(sources / "good.BIN");
        hosts.focused = (sources / c.focused).string();
        hosts.sessionActive = c.sessionActive;
        EXPECT_TRUE(commands.BuildBeforeDebug());
        EXPECT_EQ(fs::exists(sources / "good.BIN"), c.rebuilt);
        EXPECT_TRUE(commands.flags.buildOk);
    }
}

TEST_F(SingleFileBuildTest, LuTranslationRefusedWhileAProjectIsOpen)
{
    project.buildTarget = Source("x.ASM", kGood);
    project.projectOpen = true;
    EXPECT_FALSE(commands.TranslateLuForBuild());
    EXPECT_EQ(presenter->Texts(),
              std::vector<std::string>{"Please close project (at [FILE]), then can assembly LU-format."});
    EXPECT_TRUE(hosts.calls.empty());
}

TEST_F(SingleFileBuildTest, ActiveBinPath)
{
    commands.flags.lastBin = "/last/old.BIN";
    EXPECT_EQ(commands.GetActiveBinPath(), "/last/old.BIN");
    project.buildTarget = "/w/target.asm";
    EXPECT_EQ(commands.GetActiveBinPath(), "/w/target.BIN");
    hosts.focused = "/w/view.Lu";
    EXPECT_EQ(commands.GetActiveBinPath(), "/w/view.BIN");
}

TEST_F(SingleFileBuildTest, CommandTable)
{
    EXPECT_FALSE(commands.OnCommand(32930)); // Search Lable is the dialogs'
    EXPECT_FALSE(commands.IsCommandEnabled(ID_REBUILD_ALL));
    EXPECT_FALSE(commands.IsCommandEnabled(ID_CLOSE_PROJECT));
    EXPECT_TRUE(commands.IsCommandEnabled(ID_ASSEMBLY));
    project.projectOpen = true;
    EXPECT_TRUE(commands.IsCommandEnabled(ID_REBUILD_ALL));
}

} // namespace
} // namespace shell::testing

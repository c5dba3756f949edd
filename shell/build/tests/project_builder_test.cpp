// Project builds over a real assembler with the DEMO16 device, from a
// temporary program folder.
#include "build/project_builder.h"
#include "build/project_build_steps.h"

#include "console_host.h"

#include "assembler/asm_state.h"
#include "assembler/layer_wiring.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace shell {
namespace {

namespace fs = std::filesystem;

// Member order matters here: the state is constructed from memory, errors, console and debugger,
// and the builder keeps references to state, project and documents, so each is declared before its
// user.
class ProjectBuilderTest : public ::testing::Test {
protected:
    ProjectBuilderTest() : saved(platform::ProgramFolder()), console(stdout, 0),
                           state(*memory, errors, console.Host(debugger, nullptr))
    {
        for (const char* name : {"VARLO40K.INI", "DEMO16.SYM", "DEMO16.H", "SPHTST.OK"})
            fs::copy_file(fs::path(AMBREL_SOURCE_DIR) / "samples" / name, programFolder.Path() / name);
        platform::SetProgramFolder(programFolder.Path());
        assembler::WireAssemblerLayers(state);
        // Must follow the assembler's own wiring, since it fills only the steps still unset.
        WireProjectBuildSteps(state, project);
    }
    // The body runs before the members are destroyed, so the program folder is switched back while
    // the temporary one still exists.
    ~ProjectBuilderTest() override { platform::SetProgramFolder(saved); }

    // Writes the sources and the .PRJ to disk and fills the lists by hand to match, as no project
    // file is loaded here. The .PRJ holds bare names, the LINK list full paths.
    void Project(const std::string& first, const std::string& second)
    {
        sources.Write("a.asm", first);
        sources.Write("b.asm", second);
        sources.Write("p.PRJ", "[LINK]\r\nITEM_1=a.asm\r\nITEM_2=b.asm\r\n");
        project.buildTarget = (sources / "p.PRJ").string();
        project.projectFolder = sources.Path().string() + "/";
        project.link = {(sources / "a.asm").string(), (sources / "b.asm").string()};
        project.projectOpen = true;
    }
    fs::path Lib(const char* name) const { return sources / "OBJ" / name; }

    fs::path saved;
    platform::TemporaryFolder programFolder;
    platform::TemporaryFolder sources;
    platform::ScopedRecordingPresenter presenter;
    ConsoleAsmHost console;
    assembler::NullDebuggerHooks debugger;
    assembler::ErrorTable errors;
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::AsmState state;
    ProjectLists project;
    OpenDocuments documents;
    ProjectBuilder builder{state, project, documents};
};

const char* const kGood = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\nStart:\n MOV R0, #0\n JMP Start\n";
const char* const kOther = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\nOther:\n MOV R1, #1\n JMP Other\n";
const char* const kBad = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n JUNK\n";

TEST_F(ProjectBuilderTest, BuildsEachModuleThenLinks)
{
    Project(kGood, kOther);
    // No change was noted, yet the build runs, because buildOk starts false and the request is
    // explicit.
    EXPECT_TRUE(builder.BuildProjectModules(false, true, false));
    EXPECT_TRUE(fs::exists(Lib("a.LIB")));
    EXPECT_TRUE(fs::exists(Lib("b.LIB")));
    EXPECT_TRUE(fs::exists(sources / "p.BIN"));
}

TEST_F(ProjectBuilderTest, FailingFirstModuleStopsOrGoesOnWithOptimization)
{
    for (int optimization : {0, 1}) {
        // Clears the modules of the previous pass, so that a b.LIB found below comes from this
        // one.
        fs::remove_all(sources / "OBJ");
        Project(kBad, kGood);
        builder.optimization = optimization;
        EXPECT_FALSE(builder.BuildProjectModules(false, true, false));
        EXPECT_FALSE(fs::exists(Lib("a.LIB")));
        // With 0 the failure of a.asm ends the loop before b.asm; with 1 b.asm is still assembled,
        // though nothing is linked.
        EXPECT_EQ(fs::exists(Lib("b.LIB")), optimization != 0) << optimization;
        EXPECT_FALSE(fs::exists(sources / "p.BIN"));
    }
}

TEST_F(ProjectBuilderTest, EmptyLinkListIsReported)
{
    // The LINK list stays empty, so the build ends with the message before any change check.
    project.buildTarget = (sources / "p.PRJ").string();
    EXPECT_FALSE(builder.BuildProjectModules(false, true, false));
    ASSERT_EQ(presenter->Messages().size(), 1u);
    EXPECT_EQ(presenter->Messages()[0].text, "No files at source code");
}

TEST_F(ProjectBuilderTest, BuildBeforeDebugAsksOnlyAfterChanges)
{
    Project(kGood, kOther);
    ASSERT_TRUE(builder.BuildProjectModules(false, true, false));
    // Together with the successful build above, this makes a non-explicit build ask instead of
    // saving and building at once.
    builder.debugSessionActive = true;
    const auto before = fs::last_write_time(Lib("a.LIB"));
    // The successful build reset the change counter, so no question appears and the debug start
    // may go ahead.
    EXPECT_TRUE(builder.BuildBeforeDebug());
    EXPECT_TRUE(presenter->Messages().empty());

    builder.NoteChange();
    presenter->QueueAnswer(platform::kAnswerNo);
    // No lets the session start on the old build; the unchanged time of a.LIB below shows that it
    // was not assembled again.
    EXPECT_TRUE(builder.BuildBeforeDebug());
    ASSERT_EQ(presenter->Messages().size(), 1u);
    EXPECT_EQ(presenter->Messages()[0].text,
              "One or more files are out of date or do not exist.\n\nWould you like to build them?");
    EXPECT_EQ(fs::last_write_time(Lib("a.LIB")), before);

    // Needed to bring the question back, as the No answer cleared the changed flag.
    builder.NoteChange();
    presenter->QueueAnswer(platform::kAnswerCancel);
    EXPECT_FALSE(builder.BuildBeforeDebug());
    EXPECT_TRUE(builder.cancelled);

    // No new change is noted here: Cancel leaves the flag and the counter as they were, so the
    // question comes a third time.
    presenter->QueueAnswer(platform::kAnswerYes);
    EXPECT_TRUE(builder.BuildBeforeDebug());
    EXPECT_EQ(presenter->Messages().size(), 3u);
}

} // namespace
} // namespace shell

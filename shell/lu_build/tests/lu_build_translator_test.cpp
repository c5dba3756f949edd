// The build commands in Lu mode with the real translation: the Lu source
// behind the build target is compiled before its .ASM is assembled.
#include "testsupport/test_folders.h"
#include "lu_build/lu_build_translator.h"

#include "app/console_host.h"
#include "app/vawen_audio_converter.h"
#include "assembler/asm_state.h"
#include "assembler/layer_wiring.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace shell {
namespace {

namespace fs = std::filesystem;

// The focused view shows the Lu source.
class LuSourceView : public OpenDocuments {
public:
    // Each test sets this before it sends the command, since the build asks the view for the
    // source only then.
    std::string source;
    std::string OpenLuSourceInAsm() override { return source; }
};

// Joins a real assembler, the real translator and the build commands, with only the view and the
// message boxes replaced. The order of the members matters, because later ones are built from
// earlier ones.
class LuModeBuildTest : public ::testing::Test {
protected:
    // The initializers run in the order of declaration: console, debugger, audio, errors and
    // memory exist by the time `state` takes them.
    LuModeBuildTest() : saved(platform::ProgramFolder()), console(stdout, 0),
                        state(*memory, errors, console.Host(debugger, &audio))
    {
        platform::SetProgramFolder(testsupport::kProgramDir);
        // The layers are wired before any command can start an assembly on this state.
        assembler::WireAssemblerLayers(state);
        commands.flags.luMode = true;
        commands.NoteChange(); // an edit: the translation runs before the assembly
    }
    ~LuModeBuildTest() override { platform::SetProgramFolder(saved); }

    fs::path saved;
    platform::TemporaryFolder work;
    platform::ScopedRecordingPresenter presenter;
    ConsoleAsmHost console;
    assembler::NullDebuggerHooks debugger;
    VawenAudioConverter audio; // the sample's voices are converted by vawen
    assembler::ErrorTable errors;
    // Must stay above `state`, whose initializer dereferences this pointer.
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::AsmState state;
    ProjectLists project;
    LuSourceView view;
    LuBuildTranslator translator;
    // Declared last, so it is destroyed first, while the state, project, view and translator it
    // was given still exist.
    BuildCommands commands{state, project, BuildHosts{.documents = &view, .lu = &translator}};
};

TEST_F(LuModeBuildTest, TheSampleTranslatesAndAssembles)
{
    const fs::path samples = fs::path(testsupport::kSourceDir) / "samples" / "lu";
    for (const char* name : {"sample.lu", "HELLO.WAV", "BEEP.WAV"})
        fs::copy_file(samples / name, work / name);
    view.source = (work / "sample.lu").string();
    // One command covers both steps: sample.lu becomes sample.ASM, and that is assembled into
    // sample.BIN.
    commands.OnCommand(ID_ASSEMBLY);
    EXPECT_TRUE(commands.flags.buildOk);
    EXPECT_TRUE(fs::exists(work / "sample.BIN"));
    EXPECT_TRUE(presenter->Messages().empty()) << presenter->Texts().front();
}

TEST_F(LuModeBuildTest, TranslationErrorsStopTheBuild)
{
    work.Write("bad.lu", "[DEVICE]\r\nTQ40K12S\r\n[KEY]\r\nDIRECT=1\r\n[INPUT_STATES]\r\nIDLE:GO\r\n"
                         "[PATHS]\r\nGO:NOWHERE.WAV IDLE\r\nBAD:FOO IDLE\r\n");
    view.source = (work / "bad.lu").string();
    ::testing::internal::CaptureStdout();
    commands.OnCommand(ID_ASSEMBLY);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Only the summary line is looked for, so other output of the build does not matter here.
    EXPECT_NE(out.find(view.source + " - 3 error(s), 0 warning(s)\n"), std::string::npos) << out;
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"There are 3 errors during translation."});
    EXPECT_EQ(work.Read("bad.ASM"), "");
    // No image and no buildOk: the build ended with the translation and did not go on to a
    // successful assembly.
    EXPECT_FALSE(fs::exists(work / "bad.BIN"));
    EXPECT_FALSE(commands.flags.buildOk);
}

} // namespace
} // namespace shell

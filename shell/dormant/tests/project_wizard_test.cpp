// The project wizard on its stand-in (standins/magrin): the module of the
// program folder's LuWizard, started with its folder of files, hands back
// the path of the project it created, or nothing; a module that does not
// serve says why in a "CreateInstance" box.
#include "build_paths.h"
#include "testsupport/test_folders.h"
#include "dormant/project_wizard.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>

namespace dormant {
namespace {

namespace fs = std::filesystem;

class ProjectWizardTest : public testing::Test {
protected:
    // The wizard's module, a copy of `library`, in `folder` of the program folder.
    fs::path Install(const fs::path& library, const fs::path& folder = kWizardFolder)
    {
        fs::create_directories(program / folder);
        const fs::path module = program / folder / kWizardModule;
        fs::copy_file(library, module, fs::copy_options::overwrite_existing);
        return module;
    }

    platform::TemporaryFolder program;
    platform::ScopedRecordingPresenter messages;
};

TEST_F(ProjectWizardTest, TheWizardHandsBackTheProjectItCreatedOrNothing)
{
    const fs::path wizard = program / kWizardFolder;
    const std::string started = "Initialize " + (wizard / "Wizard").string() + "\n";
    struct Case {
        std::optional<std::string> answer; // magrin.txt, none when absent
        std::string path;
        std::string calls;
    };
    program.Write("LuWizard/Projects/Demo/demo.lu", "[DEVICE]\r\n");
    const std::vector<Case> cases = {
        {std::nullopt, "", started + "RunWizard\nRelease\n"}, // the user cancelled
        {"", "", started + "RunWizard\nGetProjectPath\nRelease\n"},
        {"/work/voice/voice.lu\r\n", "/work/voice/voice.lu", started + "RunWizard\nGetProjectPath\nRelease\n"},
        // A relative path is the wizard's: in its folder, found without case.
        {"projects\\demo\\DEMO.LU", (wizard / "Projects/Demo/demo.lu").string(),
         started + "RunWizard\nGetProjectPath\nRelease\n"},
    };
    Install(AMBREL_WIZARD_STANDIN);
    for (const Case& c : cases) {
        fs::remove(wizard / "magrin.log");
        fs::remove(wizard / "magrin.txt");
        if (c.answer)
            program.Write(wizard / "magrin.txt", *c.answer);
        EXPECT_EQ(RunProjectWizard(program.Path()), c.path) << c.calls;
        EXPECT_EQ(program.Read(wizard / "magrin.log"), c.calls);
    }
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(ProjectWizardTest, WithoutOneInLuWizardTheModuleOfTheProgramFolderServes)
{
    Install(AMBREL_WIZARD_STANDIN, ".");
    program.Write("magrin.txt", "/work/voice/voice.lu\n");
    EXPECT_EQ(RunProjectWizard(program.Path()), "/work/voice/voice.lu");
    EXPECT_EQ(program.Read("magrin.log"), "Initialize " + (program / kWizardFolder / "Wizard").string() +
                                              "\nRunWizard\nGetProjectPath\nRelease\n");
}

TEST_F(ProjectWizardTest, AModuleThatDoesNotServeSaysWhyAndHandsBackNothing)
{
    const fs::path installed = program / kWizardFolder / kWizardModule;
    struct Case {
        std::optional<fs::path> library; // installed in LuWizard; none: no module anywhere
        std::string text;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "Failed to load module - " + (program / kWizardModule).string()},
        {fs::path(testsupport::kProgramDir) / "libambrel_ini.so", "Failed to Get API - CreateComponentInstance"},
        {fs::path(AMBREL_REFUSING_MODULE), "Failed to create instance in module - " + installed.string()},
    };
    for (const Case& c : cases) {
        fs::remove_all(program / kWizardFolder);
        if (c.library)
            Install(*c.library);
        messages->Clear();
        EXPECT_EQ(RunProjectWizard(program.Path()), "") << c.text;
        EXPECT_EQ(messages->Messages(), (std::vector<platform::RecordingPresenter::Message>{
                                            {c.text, "CreateInstance", platform::kMsgIconError}}));
    }
}

// A FIFO or a folder by the module's name is no module: the loader says so
// as of a missing one, at once. (A loader that opened the FIFO would wait for
// a writer for ever; the test gives it one after a while, so that it ends.)
TEST_F(ProjectWizardTest, AModuleNameThatIsNoRegularFileIsRefusedAtOnce)
{
    const fs::path bare = program / kWizardModule;
    const fs::path installed = program / kWizardFolder / kWizardModule;
    const auto fifo = [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; };
    const auto folder = [](const fs::path& path) { fs::create_directories(path); };
    struct Case {
        const char* what;
        fs::path name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a FIFO in the program folder", bare, fifo},
        {"a folder in the program folder", bare, folder},
        {"a FIFO in LuWizard, none in the program folder", installed, fifo},
    };
    for (const Case& c : cases) {
        fs::remove_all(program / kWizardFolder);
        fs::remove_all(bare);
        fs::create_directories(program / kWizardFolder);
        c.make(c.name);
        messages->Clear();
        std::future<std::string> run = std::async(std::launch::async, [this] { return RunProjectWizard(program.Path()); });
        if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << c.what << ": the loader waits on the FIFO";
            const int writer = ::open(c.name.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        EXPECT_EQ(run.get(), "") << c.what;
        EXPECT_EQ(messages->Messages(), (std::vector<platform::RecordingPresenter::Message>{
                                            {"Failed to load module - " + bare.string(), "CreateInstance",
                                             platform::kMsgIconError}}))
            << c.what;
    }
}

} // namespace
} // namespace dormant

#include "windowless_builds.h"

#include "batch_documents.h"

#include "app/assembler_session.h"
#include "app/batch_test_list.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "lu_build/lu_build.h"
#include "lu_build/lu_build_translator.h"
#include "paths/app_message.h"
#include "paths/document_path.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "project/project_lists.h"
#include "settings/device_options.h"
#include "settings/ide_options.h"
#include "settings/ide_settings_load.h"
#include "settings/main_titles.h"
#include "settings/recent_file_list.h"
#include "settings/settings_files.h"

#include <csignal>
#include <cstdio>

namespace shell {
namespace {

// SIGTERM and SIGINT: what ends a "d" run.
sigset_t TerminationSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

class WindowlessBuild : public SettingsStartupHost {
public:
    explicit WindowlessBuild(const CommandLine& line) : line_(line) {}

    int Run()
    {
        const bool started = Start();
        return Exit(started);
    }

    // The project without a project, unless "d" asked for no project state.
    void ReopenLastProject() override
    {
        if (line_.mode != RunMode::OpenAndAssemble)
            CurrentProject().projectOpen = false;
    }

private:
    bool Start()
    {
        if (!StartInProgramFolder())
            return false;
        const std::filesystem::path folder = platform::ProgramFolder();
        platform::IniFile device(DeviceSettingsPath(folder));
        assembler_ = std::make_unique<AssemblerSession>(folder, ReadDeviceIniOptions(device).codeOverWrite, false);
        BuildHosts hosts;
        hosts.documents = &documents_;
        hosts.lu = &luTranslator_;
        build_ = std::make_unique<BuildCommands>(assembler_->State(), CurrentProject(), hosts);
        assembler_->State().build.fileOnCommandLine = line_.file.has_value();

        const bool opened = line_.file && OpenDocument(*line_.file);
        IdeSettings settings(folder);
        if (!LoadIdeSettings(folder, *this, settings))
            return false;
        build_->optimization = settings.options.Optimization();

        if (line_.checksumVerification && opened)
            NoteBuild(RunAutomaticCommand());
        if (line_.asmAutoTest) {
            build_->flags.luMode = false;
            RunBatchTest(*line_.file);
        }
        if (line_.mode == RunMode::OpenAndAssemble)
            return AssembleCommandLineFile();
        return true;
    }

    // The windowed program's OpenDocumentFile: the Lu mode follows the file.
    bool OpenDocument(const std::string& path)
    {
        const std::string full = FullDocumentPath(path);
        build_->flags.luMode = HasExtension(full, {".LU"});
        if (build_->flags.luMode)
            build_->flags.luSource = full;
        if (!documents_.Open(full))
            return false;
        if (CIdeRecentFileList* list = RecentFileList())
            list->Add(full);
        return true;
    }

    // The command the window of the open file receives: Save and Compile
    // for "luautorun", which only a Lu window takes; else Assembly, with
    // which a Lu window translates and assembles its script and an assembly
    // window builds its file when that is an .ASM file. False when no window
    // took the command. A window would ignore the command silently; without
    // one the run says why it built nothing, as "a", "d" and "e" do.
    bool RunAutomaticCommand()
    {
        const BatchDocuments::Kind kind = *documents_.OpenKind();
        if (line_.autoRun == AutoRun::Lu) {
            if (kind != BatchDocuments::Kind::Lu) {
                SayNotALuSource(*line_.file);
                return false;
            }
            build_->LuBuild(documents_.OpenPath());
            return true;
        }
        if (kind == BatchDocuments::Kind::Lu)
            return build_->OnCommand(ID_ASSEMBLY);
        ProjectLists& project = CurrentProject();
        if (!project.projectOpen) {
            // A ROM image's window builds nothing either.
            if (!HasExtension(documents_.OpenPath(), {".ASM"})) {
                AppMessageBox("The filename can't be accessed !!!");
                return false;
            }
            SetProjectTarget(project, documents_.OpenPath());
        }
        build_->StartAssembly(true, true, false);
        return true;
    }

    // Each existing file the list names (relative to the list's folder) is
    // opened, built as the focused window and closed again. A line that
    // names no file, or a ROM image, is skipped with a note on standard
    // error, so that a run that built nothing says why it ends with 1.
    void RunBatchTest(const std::string& listFile)
    {
        const std::filesystem::path listPath = platform::ResolveUserPath(listFile);
        const std::optional<std::string> list = platform::ReadRegularFile(listPath);
        if (!list)
            return; // its open said so
        const std::filesystem::path base = std::filesystem::absolute(listPath).parent_path();
        int built = 0;
        for (const std::string& name : ReadBatchTestList(*list)) {
            const std::string path = std::filesystem::absolute(platform::ResolveUserPath(name, base)).string();
            if (!FileExists(path)) {
                std::fprintf(stderr, "ambrel: %s: \"%s\" names no readable file, skipped\n", listFile.c_str(),
                             name.c_str());
                continue;
            }
            if (BatchDocuments::KindOf(path) == BatchDocuments::Kind::RomImage) {
                std::fprintf(stderr, "ambrel: %s: \"%s\" names a ROM image, not a source, skipped\n",
                             listFile.c_str(), name.c_str());
                continue;
            }
            CurrentProject().buildTarget = path;
            if (!OpenDocument(path))
                continue;
            build_->StartAssembly(true, false, false);
            NoteBuild(true);
            ++built;
            documents_.Close();
        }
        if (built == 0)
            std::fprintf(stderr, "ambrel: %s: no file of the list was assembled\n", listFile.c_str());
    }

    // "d": the named .ASM file with the checksum pass, then on until told to end.
    bool AssembleCommandLineFile()
    {
        if (!HasExtension(*line_.file, {".ASM"})) {
            AppMessageBox("The filename can't be accessed !!!");
            return false;
        }
        CurrentProject().buildTarget = FullDocumentPath(*line_.file);
        build_->AssembleWithChecksumPass(true);
        WaitForTermination();
        return true;
    }

    void NoteBuild(bool ran)
    {
        ++builds_;
        if (!ran || !build_->flags.buildOk)
            ++failedBuilds_;
    }

    // What the windowed program keeps at its end: the project setting and
    // the project lists (unless "d"), then the recent files.
    int Exit(bool started)
    {
        const std::filesystem::path& folder = platform::ProgramFolder();
        if (started && line_.mode != RunMode::OpenAndAssemble) {
            platform::IniFile ideState(IdeStatePath(folder));
            SaveLastProjectSetting(ideState, CurrentProject().projectOpen ? CurrentProject().buildTarget : std::string());
            build_->SaveProjectDebugState();
        }
        if (!folder.empty() && RecentFileList()) {
            platform::IniFile ideState(IdeStatePath(folder));
            WriteAndDeleteRecentFileList(ideState);
        }
        if (!started)
            return 1;
        if (EndsByItself(line_))
            return builds_ > 0 && failedBuilds_ == 0 ? 0 : 1;
        return 0;
    }

    static void WaitForTermination()
    {
        const sigset_t signals = TerminationSignals();
        int received = 0;
        sigwait(&signals, &received);
    }

    const CommandLine& line_;
    BatchDocuments documents_;
    LuBuildTranslator luTranslator_;
    std::unique_ptr<AssemblerSession> assembler_;
    std::unique_ptr<BuildCommands> build_;
    int builds_ = 0;
    int failedBuilds_ = 0;
};

} // namespace

int RunWindowlessBuild(const CommandLine& line)
{
    // A termination signal waits until the build has ended; "d" takes it then.
    if (line.mode == RunMode::OpenAndAssemble) {
        const sigset_t signals = TerminationSignals();
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    }
    return WindowlessBuild(line).Run();
}

} // namespace shell

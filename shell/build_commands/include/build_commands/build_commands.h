// The build road: from a build command to the assembler and back. A
// single-file assembly (target chosen from the active document), the
// project build (modules into <source folder>/OBJ/<name>.LIB, then the
// link), the out-of-date question before a debug start, the Lu translation
// a build needs, the end-of-build processing and the project commands.
// Runs on the GUI thread; the main frame binds the command ids and fills
// the hosts.
#pragma once

#include "build_commands/build_hosts.h"
#include "project/project_lists.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {
struct AsmState;
}

namespace shell {

// AskBuildOutOfDate's answers.
enum BuildQuestionAnswer { kNothingChanged = 5, kBuild = 6, kProceedWithoutBuild = 7, kCancelBuild = 2 };

inline constexpr std::string_view kOutOfDateQuestion =
    "One or more files are out of date or do not exist.\n\nWould you like to build them?";
inline constexpr std::string_view kNoSourceFiles = "No files at source code";
inline constexpr std::string_view kCloseProjectForLu =
    "Please close project (at [FILE]), then can assembly LU-format.";
inline constexpr std::string_view kCloseAllWindowsQuestion = "Do you want to close all document windows ?";

// The flags other parts of the program read.
struct BuildFlags {
    bool buildOk = false;
    bool buildRan = false;
    bool luErrors = false;            // the last Lu translation reported errors
    bool luBuild = false;             // the image comes from a Lu build
    bool luTranslationFailed = false; // the translation before an assembly failed
    bool cancelled = false;           // the out-of-date question was cancelled
    bool questionDone = true;         // clear while CheckBuildCurrent runs
    bool running = false;             // a build runs; no second one may start
    bool luMode = false;              // the active document is a Lu source
    std::string luSource;             // the Lu source opened last, in full
    bool hiddenMode = false;          // an unattended run without windows
    std::string lastBin;              // the ROM image written last
};

class BuildCommands {
public:
    // `state` and `project` must outlive the object; so must the hosts.
    BuildCommands(assembler::AsmState& state, ProjectLists& project, BuildHosts hosts = {});
    BuildCommands(const BuildCommands&) = delete;
    BuildCommands& operator=(const BuildCommands&) = delete;
    ~BuildCommands();

    // A command of the table by id; false for any other id.
    bool OnCommand(int id);
    // Rebuild All and Close Project need an open project and an idle debugger.
    bool IsCommandEnabled(int id);

    // The one entry of every single-file assembly (the build request is set).
    void StartAssembly(bool explicitBuild, bool keepTarget, bool beforeDebug);
    // Command 32772: the assembly, its checksum second pass, then every
    // file a .REASSEMBLY directive names.
    void AssembleAndSetProject();
    // The checksum test mode's two runs of StartAssembly (explicit).
    void AssembleWithChecksumPass(bool keepTarget);
    // The .LST command, while the host asks for the listing: the assembly
    // of the build target; in a project, the project build, in which the
    // module in front (else the first) is assembled again and listed.
    void BuildListing();
    // True when a debug session may start.
    bool BuildBeforeDebug();
    // False after "No files at source code", a cancelled question or a failed build.
    bool BuildProjectModules(bool rebuildAll, bool explicitBuild, bool beforeDebug, std::string_view onlyFile = {});

    // 1 when no assembly is to run, 0 when it is.
    int CheckBuildCurrent(bool explicitBuild);
    BuildQuestionAnswer AskBuildOutOfDate(bool ask);
    // In Lu mode: the build target's .ASM is missing or older than its script.
    bool LuScriptNewerThanAsm() const;
    void SaveAllForBuild();
    // True when the build target's Lu source translates without errors; a
    // failed translation leaves an empty .ASM.
    bool TranslateLuForBuild();
    void RunBuildBody();
    // Runs `build` while it succeeds and the build-control word asks again.
    void RepeatWhileRequested(const std::function<bool()>& build);
    void OnBuildFinished(bool explicitBuild, bool beforeDebug);
    // OnBuildFinished with the values of the last StartAssembly (the end of
    // a build reported by IDE notification 14).
    void FinishStoredBuild() { OnBuildFinished(storedExplicit_, storedBeforeDebug_); }
    // The debugger's state and the project lists, into the project or the
    // IDE state file (at exit, and before a new project).
    void SaveProjectDebugState();
    // The same from the project or the IDE state file (at start-up).
    void LoadProjectDebugState();
    void LeaveDebugMode();
    void MarkBuildOutOfDate();
    // Build OK cleared; with `allResults` also build ran and the last .BIN.
    void ClearBuildState(bool allResults);
    // The focused document's .BIN, else the build target's, else the last written.
    std::string GetActiveBinPath();

    // An editor (or breakpoint) change since the last build.
    void NoteChange(bool breakpoint = false);
    bool Changed() const { return counters_.sourcesSavedFlag; }

    // The Lu source view's build: the translation of `source` (saved
    // first), then the assembly of its .ASM. Nothing for a file that is no
    // Lu source; refused while a project is open or a build runs.
    void LuBuild(const std::string& source);
    // True while a build of `path`'s file runs (its .ASM, or the Lu source
    // of that); a project build has no such file.
    bool BuildsFile(std::string_view path) const;

    bool OpenProjectCommand(std::optional<std::string_view> path = std::nullopt);
    bool NewProject();
    bool CloseProject();

    BuildFlags flags;
    // OPTIMIZATION: 0 absolute modules; else relocatable modules, and a
    // failed module does not stop the others. GUI thread; each project build
    // takes it as it stands when the build starts.
    int optimization = 0;

private:
    class ProjectSteps;

    // On the worker: `modules`, `target` and `optimizationWord` are copies of
    // the project's LINK list and build target and of `optimization`; the
    // module `listed` (none when empty) is assembled, current or not, and
    // is the only build of the pass that makes a listing.
    bool AssembleProjectModules(const std::vector<std::string>& modules, const std::string& target,
                                std::string_view onlyFile, int optimizationWord, std::string_view listed);
    // One build of `path` by the per-file driver (on the worker); the last
    // .BIN follows it once the worker has ended.
    bool BuildFile(const std::string& path);
    void ChooseTargetFromActiveDocument();
    // `build` on the runner (off the GUI thread in the window).
    bool RunBuild(const std::function<bool()>& build);

    assembler::AsmState& state_;
    ProjectLists& project_;
    OpenDocuments& documents_;
    BuildDebuggerHooks& debugger_;
    BuildBreakpoints& breakpoints_;
    BuildFrame& frame_;
    ProjectPrompts& prompts_;
    LuTranslator& lu_;
    BuildRunner& runner_;
    std::unique_ptr<ProjectSteps> projectSteps_;

    // The change counter is buildChangeCount, the changed flag
    // sourcesSavedFlag, and savedUnmodifiedCount the part taken back when the
    // user declines a build.
    editor::EditCounters ownCounters_;
    editor::EditCounters& counters_;
    // The counters as the build that runs began: the changes it builds.
    editor::EditCounters countedAtBuild_;
    // The arguments of the last StartAssembly and project build.
    bool storedExplicit_ = false;
    bool storedBeforeDebug_ = false;
    bool storedRebuildAll_ = false;
    // The Lu build translated the source already: the assembly that follows
    // does not translate it again.
    bool luTranslated_ = false;
    // The ROM image the worker wrote; the flags take it once the worker ended.
    std::string workerBin_;
    // The module the .LST command lists, while its project build runs.
    std::string listedModule_;
};

} // namespace shell

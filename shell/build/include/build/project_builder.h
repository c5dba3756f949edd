// The build state and the project build: each LINK source assembled into
// <source folder>/OBJ/<name>.LIB, then the link; and the out-of-date
// question a debug start asks.
#pragma once

#include "project/project_lists.h"

#include <string>
#include <string_view>

namespace assembler {
struct AsmState;
}

namespace shell {

// The editor's open documents; until the editor fills it in, none are open.
class OpenDocuments {
public:
    virtual ~OpenDocuments() = default;
    virtual void SaveAllModified() {}
};

// AskBuildOutOfDate's answers.
enum BuildQuestionAnswer { kNothingChanged = 5, kBuild = 6, kProceedWithoutBuild = 7, kCancelBuild = 2 };

inline constexpr std::string_view kOutOfDateQuestion =
    "One or more files are out of date or do not exist.\n\nWould you like to build them?";
inline constexpr std::string_view kNoSourceFiles = "No files at source code";

class ProjectBuilder {
public:
    ProjectBuilder(assembler::AsmState& state, ProjectLists& project, OpenDocuments& documents)
        : state_(state), project_(project), documents_(documents) {}

    // Editor and breakpoint changes since the last build.
    void NoteChange(bool breakpoint = false);

    // 1 when no assembly is to run, 0 when it is.
    int CheckBuildCurrent(bool explicitBuild);
    BuildQuestionAnswer AskBuildOutOfDate(bool ask);
    // False after "No files at source code", a cancelled question or a failed build.
    bool BuildProjectModules(bool rebuildAll, bool explicitBuild, bool beforeDebug, std::string_view onlyFile = {});
    // True when a debug session may start (a project must be open).
    bool BuildBeforeDebug();

    // 0 absolute modules; else relocatable modules and a failed module does
    // not stop the others.
    int optimization = 0;
    bool debugSessionActive = false;
    bool buildOk = false;
    bool buildRan = false;
    bool cancelled = false;

private:
    void AssembleProjectModules(std::string_view onlyFile);

    assembler::AsmState& state_;
    ProjectLists& project_;
    OpenDocuments& documents_;
    int changeCounter_ = 0;
    int breakpointChanges_ = 0;
    bool changed_ = false;
    bool rebuildAll_ = false;
    bool explicitBuild_ = false;
};

} // namespace shell

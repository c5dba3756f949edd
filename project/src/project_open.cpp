/*
 * Opens, activates and resets a project, and loads or saves its lists when the debugger asks.
 * OpenProject checks the files first, then changes the state and passes it to ActivateProject,
 * which has the host load the debug state; that load comes back through SerializeProjectLists to
 * fill the lists. The order of the steps matters because the host's calls and these functions work
 * on the same project state.
 */
#include "project/project_open.h"

#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "platform/ini_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "project/project_file.h"
#include "project/project_items.h"

namespace shell {
namespace {

void ShowProjectMessage(const std::string& text)
{
    AppMessageBox(text, platform::kMsgIconQuestion);
}

// A value put in place of the project file's name, so that a relative value
// is taken from the project's folder; a full path stands as it is.
std::string ResolveAgainstProject(std::string_view value, std::string_view projectPath)
{
    if (value.empty())
        return {};
    return ResolveProjectItem(value, ReplaceFileName(projectPath, ""));
}

} // namespace

int OpenProject(ProjectLists& project, std::string_view path, ProjectHost& host)
{
    std::string projectPath = platform::ResolveUserPath(path).string();
    if (!FileExists(projectPath)) {
        ShowProjectMessage("Can not find the project [ " + std::string(path) + " ]");
        return 0;
    }
    // This read and the checks below come before any change, so each return of 0 leaves the open
    // project as it was.
    const platform::IniSnapshot file = platform::IniFile(projectPath).Snapshot();
    std::string firstFile = ResolveAgainstProject(file.ReadString("LINK", "ITEM_1"), projectPath);
    if (!FileExists(firstFile)) {
        ShowProjectMessage("Can not open the file [ " + firstFile + " ] from [INI]->ITEM_1");
        return 0;
    }
    std::string openFile = file.ReadString("INI", "OPEN_FILE");
    std::string startFile = firstFile;
    if (!openFile.empty()) {
        startFile = ResolveAgainstProject(openFile, projectPath);
        if (!FileExists(startFile)) {
            ShowProjectMessage("Can not open the file [ " + startFile + " ] from [INI]->OPEN_FILE");
            return 0;
        }
    }
    // Opening the project that is already the target, in any letter case, leaves its documents
    // open and its build state alone.
    if (!platform::PathEqualsNoCase(projectPath, project.buildTarget)) {
        host.ClearBuildState(false);
        if (!host.CloseAllDocuments())
            return 1;
    }
    // Has to come before the new target is set, while the project still describes the one being
    // left.
    host.SaveProjectDebugState();
    project.buildTarget = projectPath;
    project.firstFile = firstFile;
    project.startFile = startFile;
    ActivateProject(project, false, host);
    return 1;
}

void ActivateProject(ProjectLists& project, bool debugStateCurrent, ProjectHost& host)
{
    // Set before the debug state is loaded: SerializeProjectLists would otherwise clear the build
    // target instead of reading the lists.
    project.projectOpen = true;
    host.UpdateMainTitle();
    host.MarkBuildOutOfDate();
    if (!debugStateCurrent) {
        // The debugger's load calls SerializeProjectLists, which reads the lists.
        SetProjectTarget(project, project.buildTarget);
        host.LoadProjectDebugState();
    } else {
        host.RefreshWorkspaceTree();
    }
    host.OpenDocument(project.startFile);
}

void ResetProjectState(ProjectLists& project, ProjectHost& host)
{
    project.projectOpen = false;
    // With the target empty, ProjectTitleSuffix returns an empty text, so this precedes the title
    // update.
    project.buildTarget.clear();
    host.UpdateMainTitle();
    host.ClearWatchLists();
    host.ClearBuildState(true);
}

void SerializeProjectLists(bool load, ProjectLists& project, ProjectHost& host)
{
    if (load) {
        if (project.projectOpen)
            LoadProjectLists(project);
        else
            project.buildTarget.clear();
        host.RefreshWorkspaceTree();
    } else if (project.projectOpen) {
        // The tree's edits must reach the lists first, or the save would write the lists without
        // them.
        host.TakeOverWorkspaceTree(project);
        // The result is not needed here, as a failed save has already been shown to the user.
        SaveProjectLists(project);
    }
}

} // namespace shell

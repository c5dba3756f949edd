// Opening and activating a project, and clearing the project state. The
// steps that belong to the windows, the debugger and the build go through
// ProjectHost, which the main frame implements.
#pragma once

#include "project/project_lists.h"

#include <string_view>

namespace shell {

class ProjectHost {
public:
    virtual ~ProjectHost() = default;
    // Closes every open document with the usual save questions; false when
    // the user cancelled one.
    virtual bool CloseAllDocuments() { return true; }
    // Build OK cleared; with `allResults` also build ran and the last .BIN.
    virtual void ClearBuildState(bool /*allResults*/) {}
    // The next debug start rebuilds; debug mode is left.
    virtual void MarkBuildOutOfDate() {}
    // The project's debug state; it loads the lists through SerializeProjectLists.
    virtual void LoadProjectDebugState() {}
    // The open project's debug state is written (and its breakpoints
    // emptied) because another project takes its place.
    virtual void SaveProjectDebugState() {}
    virtual void ClearWatchLists() {}
    virtual void RefreshWorkspaceTree() {}
    // Takes the workspace tree's edits over into the lists before a save.
    virtual void TakeOverWorkspaceTree(ProjectLists&) {}
    virtual void OpenDocument(std::string_view) {}
    virtual void UpdateMainTitle() {}
};

// 1 when the project is open, or when the user kept the current state by
// cancelling a save question; 0 after the failure was shown. The current
// project's debug state is saved only once the new one really opens.
int OpenProject(ProjectLists& project, std::string_view path, ProjectHost& host);
void ActivateProject(ProjectLists& project, bool debugStateCurrent, ProjectHost& host);
void ResetProjectState(ProjectLists& project, ProjectHost& host);
// Called by the debugger's state load (load) and save.
void SerializeProjectLists(bool load, ProjectLists& project, ProjectHost& host);

} // namespace shell

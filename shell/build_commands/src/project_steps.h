// The steps of opening and activating a project that belong to the build
// state, the documents, the debugger and the frame.
#pragma once

#include "build_commands/build_commands.h"
#include "project/project_open.h"

namespace shell {

// Lets the project code act on the build state, documents, debugger and frame without knowing
// BuildCommands. As a nested class it reaches the private members it forwards to.
class BuildCommands::ProjectSteps : public ProjectHost {
public:
    explicit ProjectSteps(BuildCommands& commands) : commands_(commands) {}

    bool CloseAllDocuments() override { return commands_.documents_.CloseAllDocuments(); }
    void ClearBuildState(bool allResults) override { commands_.ClearBuildState(allResults); }
    void MarkBuildOutOfDate() override { commands_.MarkBuildOutOfDate(); }
    void LoadProjectDebugState() override
    {
        // The debugger is handed the project lists' reading as a callback, so lists and debug
        // state go through one load; true reads the lists, false in the save below writes them.
        commands_.debugger_.LoadDebugState(ProjectFile(),
                                           [this] { SerializeProjectLists(true, commands_.project_, *this); });
    }
    void SaveProjectDebugState() override
    {
        commands_.debugger_.SaveDebugState(ProjectFile(),
                                           [this] { SerializeProjectLists(false, commands_.project_, *this); });
    }
    void ClearWatchLists() override { commands_.debugger_.ClearWatchLists(); }
    void RefreshWorkspaceTree() override { commands_.frame_.RefreshWorkspaceTree(); }
    void TakeOverWorkspaceTree(ProjectLists& project) override { commands_.frame_.TakeOverWorkspaceTree(project); }
    void OpenDocument(std::string_view path) override { commands_.documents_.OpenDocument(path); }
    void UpdateMainTitle() override { commands_.frame_.UpdateMainTitle(); }

private:
    // Empty without an open project. CloseProject relies on this: it saves while projectOpen is
    // set, clears it, and the load that follows no longer names the project's file.
    std::string ProjectFile() const
    {
        return commands_.project_.projectOpen ? commands_.project_.buildTarget : std::string();
    }

    BuildCommands& commands_;
};

} // namespace shell

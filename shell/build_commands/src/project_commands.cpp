// New, Open and Close Project.
#include "build_commands/build_commands.h"

#include "project_steps.h"

#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "project/project_file.h"

namespace shell {

// The open project's debug state is saved by OpenProject once another one
// really opens: a cancelled prompt leaves it in memory and on disk.
bool BuildCommands::OpenProjectCommand(std::optional<std::string_view> path)
{
    if (path)
        return OpenProject(project_, *path, *projectSteps_) == 1;
    std::string initial = project_.buildTarget;
    for (;;) {
        const std::optional<std::string> chosen = prompts_.AskProjectFile(initial);
        if (!chosen)
            return false;
        if (OpenProject(project_, *chosen, *projectSteps_) == 1)
            return true;
        initial = *chosen;
    }
}

bool BuildCommands::NewProject()
{
    const std::optional<std::string> source = prompts_.AskAssemblySource();
    if (!source)
        return false;
    const std::string projectFile = ChangeFileExt(*source, ".PRJ");
    if (FileExists(projectFile)
        && AppMessageBox("Overwrite the old project { " + projectFile + " } ?", platform::kMsgOkCancel)
               != platform::kAnswerOk)
        return false;
    // The whole LINK section is written, so no item of an old project stays
    // behind; the open project changes only once the file stands. Its debug
    // state goes to its file first (the new file may be the same one), and
    // comes back when the new file cannot be written.
    projectSteps_->SaveProjectDebugState();
    ProjectLists written;
    SetProjectTarget(written, projectFile);
    written.link = {*source};
    if (!SaveProjectSection(written, written.link, "LINK")) {
        projectSteps_->LoadProjectDebugState();
        AppMessageBox("Can not write the project [ " + projectFile + " ]");
        return false;
    }
    SetProjectTarget(project_, projectFile);
    ClearBuildState(false);
    project_.firstFile = project_.startFile = *source;
    project_.link = written.link;
    ActivateProject(project_, true, *projectSteps_);
    return true;
}

bool BuildCommands::CloseProject()
{
    if (documents_.AnyWindowOpen()) {
        switch (AppMessageBox(kCloseAllWindowsQuestion, platform::kMsgYesNoCancel)) {
        case platform::kAnswerYes:
            if (!documents_.CloseAllDocuments())
                return false;
            break;
        case platform::kAnswerNo:
            break;
        default:
            return false;
        }
    }
    projectSteps_->SaveProjectDebugState();
    project_.projectOpen = false;
    MarkBuildOutOfDate();
    // Without a project the debug state comes from the IDE state file; the
    // lists' load empties the build target, and with it the title suffix.
    projectSteps_->LoadProjectDebugState();
    frame_.UpdateMainTitle();
    frame_.RestoreFrameAccelerators();
    frame_.SwitchToNoProjectLayout();
    return true;
}

} // namespace shell

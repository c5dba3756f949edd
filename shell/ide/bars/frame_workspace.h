// The frame's workspace pieces in one place: the FileView and InfoView
// tabs, the ROM usage bar at the bottom, the Project Setting dialog, and
// the Lu-mode check that shows or hides the bar. Until the frame has its
// docking bars, the tabs sit in a dock of their own and the bar in a fixed
// bottom toolbar; attaching them to the frame's bars changes only
// AttachToFrame.
#pragma once

#include "workspace/workspace_host.h"

#include <memory>
#include <string>
#include <vector>

class QDockWidget;
class QToolBar;

namespace shell {

class CMainFrame;
class DockingBars;
class CProjectSettingDlg;
class File_View;
class Info_View;
class RomUsageBar;
class RunParts;

// The status bar's answer to an edit of the FileView while a build runs.
inline constexpr const char* kProjectBusyText = "The project is being built: its files cannot change now.";

class FrameWorkspace : public WorkspaceHost {
public:
    FrameWorkspace(CMainFrame& frame, RunParts& run);
    ~FrameWorkspace() override;

    // Puts the tabs into the frame's Workspace bar, the ROM usage bar at
    // its bottom; once the frame has its bars.
    void AttachToFrame(DockingBars& docking);

    // RefreshWorkspaceViews: both tabs from the project and the last build.
    void Refresh();
    // UpdateWorkspaceAfterBuild: the build's files, resources and labels.
    void UpdateAfterBuild(bool buildOk);
    // SyncProjectListsFromTree, before the lists are saved or built.
    void TakeOver(ProjectLists& project);
    // Notification 19: the ROM usage of an active Lu source, then the Lu-mode check.
    void OnDocumentOpened();
    // The active window changed: Lu mode follows its document, and the ROM
    // usage bar shows for a Lu source only.
    void CheckLuMode();
    // Command 33067.
    void RunProjectSetting();

    File_View& Files() const { return *files_; }
    Info_View& Labels() const { return *labels_; }
    QDockWidget& WorkspaceBar() const { return *dock_; }
    QToolBar& RomBar() const { return *romBarHolder_; }
    RomUsageBar& RomUsage() const { return *romBar_; }

    // WorkspaceHost
    ProjectLists& Project() override;
    bool RefuseProjectEdit() override;
    void SetLuMode(bool lu) override;
    void ActivateFile(const std::string& path) override;
    void ShowPosition(uint32_t packed) override;
    void ShowCodeAddress(uint32_t address) override;
    void BuildProjectModules(std::string_view onlyFile) override;
    bool CompileOption() override;
    std::optional<std::string> PromptSourceFile() override;
    bool BarDocked() override;
    void ToggleBarDocking() override;
    void HideBar() override;

private:
    // The Workspace bar's tabs by creation index.
    static constexpr int kFileViewRecord = 0;
    static constexpr int kInfoViewRecord = 1;

    std::string ActiveDocumentPath(bool& hasView) const;
    void ForgetBuildOfAnotherTarget(const ProjectLists& project);
    // The build target whose settings Project Setting edits.
    std::string SettingsTarget() const;

    CMainFrame& frame_;
    RunParts& run_;
    File_View* files_;
    Info_View* labels_;
    RomUsageBar* romBar_;
    QDockWidget* dock_ = nullptr;
    QToolBar* romBarHolder_ = nullptr;
    std::unique_ptr<CProjectSettingDlg> projectSetting_;
    // What the last build left for the file tree, and whether its labels
    // count; `builtTarget_` is the build target it built.
    std::vector<std::string> buildFiles_;
    std::vector<std::string> resources_;
    bool builtOk_ = false;
    std::string builtTarget_;
};

} // namespace shell

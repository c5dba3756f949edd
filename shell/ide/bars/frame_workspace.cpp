/*
 * Ties the workspace bar's file tree and label list, the ROM usage bar and the project settings
 * dialog to the frame and the build. After a build, the include files, resource names and success
 * flag are stored with the target they belong to, and Refresh rebuilds both views from them as
 * long as that target is still current. The active document decides the Lu mode and whether the
 * ROM usage bar shows. Requests from the views go out as frame notifications or to the build
 * commands. AttachToFrame must run before the docking calls and CheckLuMode, which use the widgets
 * it sets.
 */
#include "ide/bars/frame_workspace.h"

#include "ide/bars/docking_bars.h"
#include "ide/documents/child_frame.h"
#include "ide/documents/ide_document.h"
#include "ide/frame/ide_notify_channel.h"
#include "ide/frame/main_frame.h"
#include "ide/frame/status_panes.h"

#include "file_view.h"
#include "info_view.h"
#include "project_setting_dialog.h"
#include "rom_usage_bar.h"

#include "app/assembler_session.h"
#include "bars/layout_archive.h"
#include "bars/tab_view_bar.h"
#include "build_commands/build_commands.h"
#include "dialogs/file_prompts.h"
#include "ide_core/run_parts.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "paths/program_paths.h"
#include "platform/no_case.h"
#include "settings/settings_files.h"

#include <QDockWidget>
#include <QToolBar>

namespace shell {

FrameWorkspace::FrameWorkspace(CMainFrame& frame, RunParts& run)
    : frame_(frame), run_(run), files_(new File_View(*this)), labels_(new Info_View(*this)), romBar_(new RomUsageBar)
{
    // The dialog gets callbacks instead of values, so each call answers with the target, folder
    // and chip of that moment.
    CProjectSettingDlg::Sources sources;
    sources.buildTarget = [this] { return SettingsTarget(); };
    sources.programFolder = [] { return ProgramFolderText(); };
    sources.cpuType = [this] { return run_.Assembler() ? run_.Assembler()->State().chip.cpuType : std::string(); };
    projectSetting_ = std::make_unique<CProjectSettingDlg>(std::move(sources), &frame_);
}

FrameWorkspace::~FrameWorkspace() = default;

void FrameWorkspace::AttachToFrame(DockingBars& docking)
{
    views::CTabViewBar* bar = docking.TabBar(kWorkspaceBar);
    // The file tree's expanded bits travel in the file of all modes only.
    bar->ReplaceView(kFileViewRecord, files_, [this, &docking](QWidget&, views::LayoutArchive& archive) {
        // In the other modes nothing is exchanged when storing or when loading, so both directions
        // agree on the contents; true lets the archive go on.
        if (!docking.IsBarLayoutMode(0))
            return true;
        // Exchange works on this local in both directions: storing writes it out, loading
        // overwrites it. That is why the tree takes the bits back only when the archive is not
        // storing.
        auto bits = static_cast<std::int32_t>(files_->ExpandedBits());
        if (!archive.Exchange(bits))
            return false;
        if (!archive.IsStoring())
            files_->SetExpandedBits(static_cast<uint32_t>(bits));
        return true;
    });
    bar->ReplaceView(kInfoViewRecord, labels_);
    // Kept for the docking calls at the end, which work on the whole bar and not on one of its
    // tabs.
    dock_ = bar;

    romBarHolder_ = new QToolBar(QStringLiteral("ROM usage"), &frame_);
    romBarHolder_->setObjectName(QStringLiteral("ROM usage"));
    romBarHolder_->setMovable(false);
    romBarHolder_->addWidget(romBar_);
    frame_.addToolBar(Qt::BottomToolBarArea, romBarHolder_);
    // Stays hidden until CheckLuMode finds an active .LU document.
    romBarHolder_->hide();
}

void FrameWorkspace::Refresh()
{
    ProjectLists& project = CurrentProject();
    // Runs before the input is filled, so lists left from another target never reach the tree.
    ForgetBuildOfAnotherTarget(project);
    FileTreeInput input(project, run_.LuMode());
    input.buildFiles = buildFiles_;
    input.resources = resources_;
    input.withResources = !resources_.empty();
    files_->Rebuild(input);
    AssemblerSession* assembler = run_.Assembler();
    // Labels need both a successful build and an assembler session; otherwise the view is rebuilt
    // with a null state.
    labels_->Rebuild(project.buildTarget, builtOk_ && assembler ? &assembler->State() : nullptr);
}

void FrameWorkspace::UpdateAfterBuild(bool buildOk)
{
    // Only the busy message is replaced, so any other text in the pane survives the build.
    if (frame_.Panes().Text(StatusPanes::kMessage) == QString::fromUtf8(kProjectBusyText))
        frame_.Panes().SetText(StatusPanes::kMessage, QStringLiteral("Ready"));
    // Emptied even when no assembler session follows, so the results of an earlier build do not
    // linger.
    buildFiles_.clear();
    resources_.clear();
    builtOk_ = buildOk;
    // Must be set before Refresh, which compares it with the project's target and would otherwise
    // throw away the lists just gathered.
    builtTarget_ = CurrentProject().buildTarget;
    if (AssemblerSession* assembler = run_.Assembler()) {
        const assembler::AsmState& state = assembler->State();
        std::vector<std::string> list;
        for (int i = 0; i < state.sourceFiles.Count(); ++i)
            list.emplace_back(state.sourceFiles.Path(i));
        // The assembler's source files are narrowed or arranged against the current project here,
        // before the tree takes them.
        buildFiles_ = BuildIncludeFiles(list, CurrentProject());
        for (const assembler::ProgramResource& resource : state.chip.resources)
            resources_.push_back(resource.name);
    }
    Refresh();
    frame_.update();
}

// A project made or opened after a build, or another file built since,
// shows its own lists, not the include files, waves and labels of a target
// that is no longer the one the tree names.
void FrameWorkspace::ForgetBuildOfAnotherTarget(const ProjectLists& project)
{
    // Case does not count: Main.asm and MAIN.ASM are one target, and its build results stay.
    if (platform::PathEqualsNoCase(project.buildTarget, builtTarget_))
        return;
    buildFiles_.clear();
    resources_.clear();
    builtOk_ = false;
    builtTarget_.clear();
}

void FrameWorkspace::TakeOver(ProjectLists& project) { files_->TakeOverInto(project, true); }

std::string FrameWorkspace::ActiveDocumentPath(bool& hasView) const
{
    // An empty path can mean no child window or a document without a name; hasView tells the two
    // apart.
    ChildFrame* child = frame_.ActiveChild();
    hasView = child != nullptr;
    return child ? child->Document().PathName() : std::string();
}

void FrameWorkspace::OnDocumentOpened()
{
    bool hasView = false;
    const std::string path = ActiveDocumentPath(hasView);
    // The usage is worked out only here, on opening; switching to another document merely shows or
    // hides the bar through CheckLuMode.
    if (hasView && HasExtension(path, {".LU"}))
        romBar_->UpdateRomUsage(path, DeviceSettingsPath(ProgramFolderText()));
    CheckLuMode();
}

void FrameWorkspace::CheckLuMode()
{
    bool hasView = false;
    const std::string path = ActiveDocumentPath(hasView);
    // With no document active only the bar hides; the Lu mode keeps its last value.
    if (!hasView) {
        romBarHolder_->hide();
        return;
    }
    const bool lu = HasExtension(path, {".LU"});
    SetLuMode(lu);
    romBarHolder_->setVisible(lu);
}

void FrameWorkspace::RunProjectSetting() { projectSetting_->Run(); }

std::string FrameWorkspace::SettingsTarget() const
{
    const ProjectLists& project = CurrentProject();
    // An open project's target is returned even when it is empty, so the active script never
    // stands in for it.
    if (project.projectOpen || !project.buildTarget.empty())
        return project.buildTarget;
    // Before the first build the script's own target: the one its build
    // takes, whose settings its sessions read, so the choice is kept.
    bool hasView = false;
    const std::string path = ActiveDocumentPath(hasView);
    // With demo.LU active the answer is demo.ASM; any other document, or none, gives an empty
    // string.
    return hasView && HasExtension(path, {".LU"}) ? ChangeFileExt(path, ".ASM") : std::string();
}

ProjectLists& FrameWorkspace::Project() { return CurrentProject(); }

bool FrameWorkspace::RefuseProjectEdit()
{
    // True means the edit is refused. The message set here stays until UpdateAfterBuild turns it
    // back to Ready.
    if (!run_.BuildRunning())
        return false;
    frame_.Panes().SetText(StatusPanes::kMessage, QString::fromUtf8(kProjectBusyText));
    return true;
}

void FrameWorkspace::SetLuMode(bool lu)
{
    // Without build commands there is nowhere to keep the mode, and the call does nothing.
    if (BuildCommands* build = run_.Build())
        build->flags.luMode = lu;
}

void FrameWorkspace::ActivateFile(const std::string& path)
{
    // A path travels in the notification's text field; the position and the address below travel
    // in its pointer-sized number, with the text left empty.
    FrameNotifyChannel().Send(IdeNotification{IDN_ACTIVATE_FILE, 0, 0, path});
}

void FrameWorkspace::ShowPosition(uint32_t packed)
{
    FrameNotifyChannel().Send(IdeNotification{IDN_SHOW_POSITION, 0, static_cast<std::intptr_t>(packed), {}});
}

void FrameWorkspace::ShowCodeAddress(uint32_t address)
{
    FrameNotifyChannel().Send(IdeNotification{IDN_SHOW_ADDRESS, 0, static_cast<std::intptr_t>(address), {}});
}

void FrameWorkspace::BuildProjectModules(std::string_view onlyFile)
{
    // An empty onlyFile is passed on as it is; what it selects is up to the build commands.
    if (BuildCommands* build = run_.Build())
        build->BuildProjectModules(false, true, false, onlyFile);
}

bool FrameWorkspace::CompileOption()
{
    BuildCommands* build = run_.Build();
    // Any nonzero optimization counts as on; without build commands the option reads as off.
    return build && build->optimization != 0;
}

std::optional<std::string> FrameWorkspace::PromptSourceFile()
{
    FileDialogRequest request;
    request.title = "Open .ASM / .H";
    request.filter = "Assembly (*.asm,*.h)|*.asm;*.h|All (*.*)|*.*||";
    std::optional<std::string> path = RunFileDialogRequest(request);
    // A cancelled dialog and a path that does not exist end alike in nullopt, so a returned path
    // named an existing file when it was checked.
    if (!path || !FileExists(*path))
        return std::nullopt;
    return path;
}

// These three use the bar stored by AttachToFrame; HideBar follows the pointer without a test.
bool FrameWorkspace::BarDocked() { return views::IsBarDocked(dock_); }
void FrameWorkspace::ToggleBarDocking() { views::ToggleBarDocking(dock_); }
void FrameWorkspace::HideBar() { dock_->hide(); }

} // namespace shell

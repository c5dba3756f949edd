// CMainFrame: the program's MDI main window. It owns the MDI client, the
// status bar, the command registry and the menu bar that follows the
// active window; routes commands through the command chain; forms the
// window title; receives the IDE notifications of the frame codes; and runs
// the exit order when it closes.
#pragma once

#include "ide/frame/status_panes.h"
#include "ide/menus/command_registry.h"

#include "build_commands/build_hosts.h"
#include "commands/command_target.h"
#include "commands/key_tables.h"
#include "ide_core/frame_bars.h"
#include "ide_core/ide_notification.h"
#include "ide_core/source_display.h"
#include "ide_core/status_texts.h"
#include "settings/main_titles.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace shell {

class ChildFrame;
class FrameWorkspace;
class FrameLuKeyDisplay;
class FrameListViews;
class FrameMemoryViews;
class FrameWatchViews;
class FrameRegViews;
class FrameLuViews;
class FrameDisassemblyView;
class DockingBars;
class FrameHost;
class FrameToolbarSet;
class MenuBuilder;
class OwnerDrawnMenuStyle;
class RunParts;

class CMainFrame : public QMainWindow, public FrameNotifyHost, public BuildFrame {
public:
    CMainFrame(RunParts& run, FrameHost& host);
    ~CMainFrame() override;

    // The creation steps that read the settings files: the titles of the
    // start, the disassembly option, the editor cell. False when the frame
    // cannot be made.
    bool OnCreate(const MainTitles& titles);

    QMdiArea& Client() const { return *client_; }
    CommandRegistry& Registry() { return *registry_; }
    StatusPanes& Panes() { return *panes_; }
    MenuBuilder& Menus() { return *menus_; }
    // The frame's own commands; the bars and tools add theirs here.
    CommandMap& Commands() { return commands_; }
    FrameBars& Bars() { return *bars_; }
    FrameWorkspace& Workspace() { return *workspace_; }
    // The docking bars and the toolbars; null before OnCreate.
    DockingBars* Docking() const { return docking_; }
    // The Watch bar's views; null before OnCreate.
    FrameWatchViews* WatchViews() const { return watchViews_.get(); }
    FrameLuKeyDisplay* LuKeyDisplay() const { return luKeyDisplay_.get(); }
    // The Register bar's "Reg %d" views (none with the frame's options) and
    // the Lu bars' views; null before OnCreate.
    FrameRegViews* RegViews() const { return regViews_.get(); }
    FrameLuViews* LuViews() const { return luViews_.get(); }
    // The Disassembly bar's view; null before OnCreate.
    FrameDisassemblyView* DisassemblyView() const { return disassemblyView_.get(); }
    FrameMemoryViews* MemoryViews() const { return memoryViews_.get(); }
    // The add-to-watch command: the name goes to the watch view shown.
    void AddWatchExpression(std::string_view name);
    FrameToolbarSet* Toolbars() const { return toolbars_.get(); }

    // The child window whose view the commands go to; null when none.
    ChildFrame* ActiveChild() const;
    // The command chain: the focused docking pane, the active view, its
    // document, its child frame, the frame, the application.
    std::vector<CommandTarget*> CommandChain() const;
    // The chain as it is when `child` is the active window.
    std::vector<CommandTarget*> ChainFrom(ChildFrame* child) const;

    // Status pane 1; only a position that differs from the last one shown.
    void ShowCaretPosition(int column, int line);
    // The frame's title: the base title and the build target, and the
    // active document's title after them.
    void UpdateMainTitle() override;
    bool DisassemblyWindowOption() const { return disassemblyWindow_; }
    // True while the active source window's view is an assembly view.
    bool AssemblyView() const { return assemblyView_; }

    // The document manager's hooks.
    void OnFrameCreated(ChildFrame& frame);
    void OnChildActivated(ChildFrame* frame);

    // The global keys and, while a source window is active, its keys.
    void UpdateFrameKeys();

    // The frame codes of the IDE notification.
    int OnIdeNotify(const IdeNotification& notification);
    bool ClosingBegun() const { return closing_; }

    // FrameNotifyHost
    void OnRunStopped() override;
    void OnStepUpdate() override;
    void EnterDebugLayout() override;
    void LeaveDebugLayout() override;
    void ShowProgramCounter() override;
    void Assemble(bool keepTarget, bool beforeDebug) override;
    void ActivateFileView(const std::string& path) override;
    void ShowPackedPosition(std::uint32_t packed) override;
    void ShowCodeAddress(std::uint32_t address) override;
    void OnBuildFinished() override;
    void OnDocumentOpened() override;

    // BuildFrame
    void RefreshWorkspaceTree() override;
    void UpdateWorkspaceAfterBuild(bool buildOk) override;
    void TakeOverWorkspaceTree(ProjectLists& project) override;
    void ShowFirstBuildMessage() override;
    void SetAssemblyView() override { assemblyView_ = true; }
    void BuildEndShown() override;
    void SwitchToNoProjectLayout() override { bars_->SwitchLayout(kNoProjectLayout); }

    // The context menu of the bars: "&Bars-Simu" during a debug session,
    // else "&Bars-Edit".
    QMenu* createPopupMenu() override;

    // A view wrote to the target: the views and the source arrow follow it.
    void AfterTargetWrite();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RegisterFrameCommands();
    void CreateBars();
    void DestroyWindow();
    void UpdateFrameTitle();
    void ActivateChildAt(int index);
    void ShowRecord(const assembler::CodeRecord& record);
    // The stop's source line, then the views refreshed from the target;
    // false when no session shows a stop.
    bool ShowStopAndRefreshViews();

    RunParts& run_;
    FrameHost& host_;
    QMdiArea* client_;
    CommandMap commands_;
    std::unique_ptr<CommandRegistry> registry_;
    std::unique_ptr<StatusPanes> panes_;
    // Outlives the menus it draws (the destructor deletes them first).
    std::unique_ptr<OwnerDrawnMenuStyle> menuStyle_;
    std::unique_ptr<MenuBuilder> menus_;
    std::unique_ptr<FrameToolbarSet> toolbars_;
    std::unique_ptr<FrameBars> bars_;
    std::unique_ptr<FrameWorkspace> workspace_;
    std::unique_ptr<FrameWatchViews> watchViews_;
    std::unique_ptr<FrameLuKeyDisplay> luKeyDisplay_;
    std::unique_ptr<FrameListViews> listViews_;
    std::unique_ptr<FrameRegViews> regViews_;
    std::unique_ptr<FrameLuViews> luViews_;
    std::unique_ptr<FrameDisassemblyView> disassemblyView_;
    std::unique_ptr<FrameMemoryViews> memoryViews_;
    DockingBars* docking_ = nullptr;
    // A sub-window, not a ChildFrame: the area reports activations while a
    // child is being destroyed, when it is no longer a ChildFrame.
    QPointer<QMdiSubWindow> activeChild_;
    CaretPositionDisplay caret_;
    std::string baseTitle_;
    std::string title_;
    bool disassemblyWindow_ = false;
    bool assemblyView_ = false;
    bool closing_ = false;
    std::optional<bool> sourceKeys_; // the source window's keys are bound
};

} // namespace shell

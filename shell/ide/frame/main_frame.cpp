/*
 * Joins the child windows, menus, docking bars, debugger and build commands in one main window.
 * Commands look for their target along a chain built anew from the focused pane, the active child,
 * the frame's own map and the application. Notifications come in through the frame's channel, and
 * OnIdeNotify dispatches them until closing begins. The constructor makes the menus and the
 * workspace; OnCreate must follow, as it reads the settings and makes the docking bars and their
 * views. Closing goes through closeEvent, which may put it off, and DestroyWindow, which stops the
 * running parts in order.
 */
#include "ide/frame/main_frame.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_lu_key_display.h"
#include "ide/bars/frame_list_views.h"
#include "ide/bars/frame_lu_views.h"
#include "ide/bars/frame_reg_views.h"
#include "ide/bars/frame_disassembly_view.h"
#include "ide/bars/frame_memory_views.h"
#include "ide/bars/frame_watch_views.h"
#include "ide/bars/frame_workspace.h"
#include "ide/documents/child_frame.h"
#include "ide/documents/doc_template.h"
#include "ide/documents/ide_document.h"
#include "ide/documents/ide_view.h"
#include "ide/documents/mdi_window_commands.h"
#include "ide/documents/window_list_dialog.h"
#include "ide/frame/app_icon.h"
#include "ide/frame/frame_host.h"
#include "ide/frame/gui_wait.h"
#include "ide/frame/ide_notify_channel.h"
#include "ide/frame/mdi_client.h"
#include "ide/menus/frame_toolbars.h"
#include "ide/menus/menu_builder.h"
#include "ide/menus/owner_drawn_menu_style.h"
#include "ide/output/output_panes.h"
#include "ide/tools/production_test_command.h"

#include "app/assembler_session.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "commands/menu_lists.h"
#include "editor/cell_font.h"
#include "ide_core/edit_cell_size.h"
#include "ide_core/frame_titles.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "paths/app_message.h"
#include "paths/program_paths.h"
#include "platform/ini_file.h"
#include "settings/ide_options.h"
#include "settings/settings_files.h"
#include "transfer/transfer_hooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace shell {
namespace {

// The command target of a docking pane that has the focus: the nearest one
// around the focused widget inside a docking bar.
CommandTarget* FocusedPaneTarget(const QWidget& frame)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !frame.isAncestorOf(focus))
        return nullptr;
    CommandTarget* target = nullptr;
    // The first target met on the way up is kept, but it counts only if a docking bar is reached
    // later. For an editor in the central area the walk ends at the top and the answer is null.
    for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        if (qobject_cast<QDockWidget*>(widget))
            return target;
        if (!target)
            target = dynamic_cast<CommandTarget*>(widget);
    }
    return nullptr;
}

} // namespace

CMainFrame::CMainFrame(RunParts& run, FrameHost& host)
    : run_(run), host_(host), client_(new MdiClient(this)), bars_(std::make_unique<FrameBars>())
{
    setWindowIcon(AppIcon());
    client_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    client_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(client_);
    // The registry gets a function and not a chain, because the targets change with the focus and
    // the active window.
    registry_ = std::make_unique<CommandRegistry>(this, [this] { return CommandChain(); });
    panes_ = std::make_unique<StatusPanes>(*statusBar());
    MenuBuilder::Sources sources;
    sources.recentFiles = [this] { return host_.RecentFileTexts(); };
    sources.windowTitles = [this] {
        std::vector<QString> titles;
        for (QMdiSubWindow* window : OpenWindows(*client_))
            titles.push_back(window->windowTitle());
        return titles;
    };
    // With no active child the search finds nothing and gives -1.
    sources.activeWindow = [this] { return static_cast<int>(OpenWindows(*client_).indexOf(ActiveChild())); };
    menuStyle_ = std::make_unique<OwnerDrawnMenuStyle>();
    sources.preparePopup = [this](QMenu& menu) { menuStyle_->Apply(menu); };
    menus_ = std::make_unique<MenuBuilder>(*menuBar(), *registry_, std::move(sources));
    connect(client_, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* window) { OnChildActivated(dynamic_cast<ChildFrame*>(window)); });
    // Made before the commands are registered and the channel attached, since the project settings
    // command and OnChildActivated both use it.
    workspace_ = std::make_unique<FrameWorkspace>(*this, run_);
    RegisterFrameCommands();
    menus_->Install(kMainFrameMenu);
    FrameNotifyChannel().Attach(this);
}

CMainFrame::~CMainFrame()
{
    // Done first, while the frame is whole: posted notifications are removed and waiting workers
    // released before the members go.
    FrameNotifyChannel().Detach();
    // The menus go before the style that draws them.
    delete menuBar();
    for (QMenu* menu : findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        delete menu;
}

bool CMainFrame::OnCreate(const MainTitles& titles)
{
    const std::filesystem::path folder = ProgramFolderText();
    // Only the value 1 turns the window on; a missing entry reads as 0. It must be read before
    // CreateBars, which passes it to the docking bars.
    disassemblyWindow_ = platform::IniFile(DeviceSettingsPath(folder)).ReadInt("INI", "DisAssemblyWindow", 0) == 1;
    baseTitle_ = titles.baseWindowTitle;
    title_ = baseTitle_;
    UpdateFrameTitle();

    // The editor's cell, from its fixed font and the stored corrections.
    const QFontMetrics metrics(editor::EditorFont());
    // The height is ascent plus descent, with the leading handed over apart: an ascent of 12 and a
    // descent of 3 give 15.
    const FontCellMetrics font{metrics.averageCharWidth(), metrics.ascent() + metrics.descent(),
                               metrics.leading()};
    SetCurrentEditCellSize(LoadEditCellSize(font, platform::IniFile(IdeStatePath(folder)),
                                            style()->pixelMetric(QStyle::PM_DefaultFrameWidth)));
    CreateBars();
    UpdateFrameKeys();
    return true;
}

// Replaces the plain FrameBars of the constructor with the real docking bars and then makes the
// views that live in them. The order matters: the toolbars go into the context, and each group of
// views needs docking_.
void CMainFrame::CreateBars()
{
    toolbars_ = std::make_unique<FrameToolbarSet>(*this, *registry_, commands_);
    DockingBars::Context context;
    context.frame = this;
    context.commands = &commands_;
    context.toolbars = toolbars_.get();
    context.sessionActive = [this] { return run_.Debugger().SessionActive(); };
    context.luSourceActive = [this] { return run_.Debugger().LuSourceActive(); };
    context.luLayout = [this] { return run_.LuMode() && run_.Debugger().LuScriptProgram(); };
    context.disassemblyWindow = disassemblyWindow_;
    context.layoutFolder = MakeProgramSubPath("TEMP", "");
    // A note that comes before the output panes are made is dropped.
    context.note = [this](const std::string& text) {
        if (OutputPanes* panes = host_.Output())
            panes->SendBuildPaneNote(text);
    };
    auto docking = std::make_unique<DockingBars>(std::move(context));
    // The plain pointer is taken before ownership moves to bars_; it stays valid only as long as
    // bars_ keeps this object.
    docking_ = docking.get();
    bars_ = std::move(docking);
    docking_->OnDebugRefresh([this] { run_.Debugger().ClearStepRefreshGuard(); });
    // A value typed into a bar's view changes the target, so the other views have to be read
    // again.
    docking_->OnTargetWritten([this] { AfterTargetWrite(); });
    workspace_->AttachToFrame(*docking_);
    watchViews_ = std::make_unique<FrameWatchViews>(*docking_, run_);
    luKeyDisplay_ = std::make_unique<FrameLuKeyDisplay>(*docking_, run_, host_.LuInfo());
    listViews_ = std::make_unique<FrameListViews>(*docking_, run_);
    regViews_ = std::make_unique<FrameRegViews>(*docking_, run_);
    luViews_ = std::make_unique<FrameLuViews>(*docking_, run_, host_.LuInfo());
    disassemblyView_ = std::make_unique<FrameDisassemblyView>(*this, *docking_, run_);
    memoryViews_ = std::make_unique<FrameMemoryViews>(*docking_, run_);
    // The frame's keys work in a floating bar too.
    for (QDockWidget* bar : findChildren<QDockWidget*>())
        registry_->AddKeyHost(bar);
    // Tests isHidden and not isVisible, because a status bar that is switched on is still not
    // visible while the frame itself is not shown.
    commands_.Add(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); },
                  [this] { return CommandState{true, !statusBar()->isHidden()}; });
}

void CMainFrame::AddWatchExpression(std::string_view name)
{
    // The watch views exist only after CreateBars; an earlier call does nothing.
    if (watchViews_)
        watchViews_->AddWatchExpression(name);
}

void CMainFrame::UpdateFrameKeys()
{
    ChildFrame* child = ActiveChild();
    const bool source = child && child->FrameKind() == ChildFrame::Kind::Source;
    // Runs at each activation, so the key tables are set again only when the kind of window has
    // changed.
    if (sourceKeys_ == source)
        return;
    sourceKeys_ = source;
    registry_->SetKeyTables(GlobalKeyTable(), source ? SourceWindowKeyTable() : KeyTable{});
}

// Takes the place of Qt's own list of bars and toolbars. The debug session decides which popup is
// built, and the menu belongs to the caller.
QMenu* CMainFrame::createPopupMenu()
{
    const MenuBarList menus = MenuBarOf(kContextMenu);
    const char* title = run_.Debugger().SessionActive() ? "&Bars-Simu" : "&Bars-Edit";
    const MenuEntry* popup = FindPopup(menus, title);
    return popup ? menus_->MakePopup(this, *popup) : nullptr;
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on a toolbar, the status bar or a bar's caption; the
    // panes inside a bar and the menu bar have menus of their own or none.
    for (QWidget* child = childAt(event->pos()); child && child != this; child = child->parentWidget()) {
        auto* dock = qobject_cast<QDockWidget*>(child);
        // The inner widget's geometry is in the dock's coordinates, so the click is mapped there
        // first. A point inside it belongs to the pane; one on the caption falls outside and goes
        // on to the menu.
        if (dock && dock->widget() && dock->widget()->geometry().contains(dock->mapFrom(this, event->pos())))
            return;
        if (dock || qobject_cast<QToolBar*>(child) || child == statusBar()) {
            QMenu* menu = createPopupMenu();
            // The popup call returns at once, so the menu has to delete itself when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(event->globalPos());
            event->accept();
            return;
        }
    }
}

ChildFrame* CMainFrame::ActiveChild() const
{
    // The remembered child counts only while it is not hidden; otherwise the MDI area's current
    // window is taken. A window that is not a ChildFrame gives null.
    if (activeChild_ && !activeChild_->isHidden())
        return dynamic_cast<ChildFrame*>(activeChild_.data());
    return dynamic_cast<ChildFrame*>(client_->currentSubWindow());
}

std::vector<CommandTarget*> CMainFrame::ChainFrom(ChildFrame* child) const
{
    // Ordered from the nearest target to the farthest: pane, view, document, child frame, frame,
    // application. With no child and no focused pane only the last two remain.
    std::vector<CommandTarget*> chain;
    if (CommandTarget* pane = FocusedPaneTarget(*this))
        chain.push_back(pane);
    if (child) {
        chain.push_back(&child->View());
        chain.push_back(&child->Document());
        chain.push_back(child);
    }
    // This method is const, but the chain hands out targets that can be changed.
    chain.push_back(const_cast<CommandMap*>(&commands_));
    chain.push_back(&host_.ApplicationCommands());
    return chain;
}

std::vector<CommandTarget*> CMainFrame::CommandChain() const { return ChainFrom(ActiveChild()); }

void CMainFrame::ShowCaretPosition(int column, int line)
{
    // Without a text from Show the status pane keeps the one it has.
    if (std::optional<std::string> text = caret_.Show(column, line))
        panes_->SetText(StatusPanes::kCaret, QString::fromStdString(*text));
}

void CMainFrame::UpdateMainTitle()
{
    // Built from the base title each time, not from the last title, so that project names do not
    // pile up.
    title_ = MainTitle(baseTitle_, CurrentProject());
    UpdateFrameTitle();
}

void CMainFrame::UpdateFrameTitle()
{
    ChildFrame* child = ActiveChild();
    const std::string document = child ? child->Document().Title() : std::string();
    const QString text = QString::fromStdString(FrameWindowText(title_, document));
    // Called at every activation; an unchanged title is not set again.
    if (windowTitle() != text)
        setWindowTitle(text);
}

void CMainFrame::OnFrameCreated(ChildFrame& frame)
{
    frame.setWindowIcon(AppIcon());
    // The kind is copied now, because destroyed is emitted from QObject's destructor, when the
    // ChildFrame part can no longer be asked.
    connect(&frame, &QObject::destroyed, this, [this, source = frame.FrameKind() == ChildFrame::Kind::Source] {
        // The frame is half gone now: look at the windows once it has left.
        QTimer::singleShot(0, this, [this, source] {
            // Closing a source window with no window left clears the assembly view.
            if (source && OpenWindows(*client_).isEmpty())
                assemblyView_ = false;
            OnChildActivated(nullptr);
        });
    });
}

// Brings the menus, keys, title and Lu mode into line with the active window. A null frame does
// not mean that no window is left: ActiveChild is asked again and may find another.
void CMainFrame::OnChildActivated(ChildFrame* frame)
{
    if (frame) {
        activeChild_ = frame;
        // Other kinds leave the flag as the last source window set it, so the assembly commands
        // stay available with a memory dump in front.
        if (frame->FrameKind() == ChildFrame::Kind::Source)
            assemblyView_ = frame->View().IsAsmView();
    }
    ChildFrame* active = ActiveChild();
    const DocTemplate* docTemplate = active ? active->Document().Template() : nullptr;
    // With no child, or a document without a template, the frame's own menu comes back.
    menus_->Install(docTemplate ? docTemplate->Resource() : kMainFrameMenu);
    UpdateFrameKeys();
    UpdateFrameTitle();
    workspace_->CheckLuMode();
}

void CMainFrame::ActivateChildAt(int index)
{
    // The index counts in the order of OpenWindows, the same that supplies the Window menu's
    // titles, so entry and window match. The list may have shrunk since the menu was built, hence
    // the range check.
    const QList<QMdiSubWindow*> windows = OpenWindows(*client_);
    if (index < 0 || index >= windows.size())
        return;
    if (windows[index]->isMinimized())
        windows[index]->showNormal();
    client_->setActiveSubWindow(windows[index]);
}

// Fills the frame's command map with pairs of an action and a state function. The build is looked
// up at each use, because run_.Build() may be null.
void CMainFrame::RegisterFrameCommands()
{
    const auto anyWindow = [this] { return CommandState{ActiveChild() != nullptr, false}; };
    commands_.Add(ID_WINDOW_CASCADE, [this] { CascadeWindows(*client_); }, anyWindow);
    commands_.Add(ID_WINDOW_TILE_HORZ, [this] { TileWindows(*client_, TileDirection::Horizontal); }, anyWindow);
    commands_.Add(ID_WINDOW_TILE_VERT, [this] { TileWindows(*client_, TileDirection::Vertical); }, anyWindow);
    commands_.Add(ID_WINDOW_ARRANGE, [this] { ArrangeIcons(*client_); }, anyWindow);
    commands_.Add(ID_NEXT_WINDOW, [this] { client_->activateNextSubWindow(); }, anyWindow);
    registry_->Register(ID_WINDOW_LIST, QStringLiteral("Windows .."));
    commands_.Add(ID_WINDOW_LIST, [this] {
        WindowListDialog dialog(*client_, this);
        dialog.exec();
    });
    // One range serves all the window entries: the first id plus 2 stands for index 2.
    commands_.Add(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + kWindowMenuEntries - 1,
                  [this](int id) { ActivateChildAt(id - AFX_IDM_FIRST_MDICHILD); },
                  [this](int id) {
                      const int index = id - AFX_IDM_FIRST_MDICHILD;
                      const QList<QMdiSubWindow*> windows = OpenWindows(*client_);
                      // The size is tested before the list is indexed, so an entry past the last
                      // window is simply disabled.
                      return CommandState{index < windows.size(),
                                          index < windows.size() && windows[index] == ActiveChild()};
                  });

    // The build commands; enabled as the debugger's update handlers say.
    const auto assemble = [this] {
        // Needs a build object, an assembly source as the last active source window, an idle
        // debugger and no build under way.
        BuildCommands* build = run_.Build();
        return CommandState{build && assemblyView_ && !run_.Debugger().Busy() && !build->flags.running, false};
    };
    // Unlike the state above, this one does not ask for an assembly window, since a project names
    // its own files.
    const auto projectFile = [this] {
        return CommandState{run_.Build() && !run_.Debugger().Busy() && !run_.BuildRunning(), false};
    };
    // The Lu source view enables it; elsewhere it stays off.
    commands_.Add(ID_PRODUCTION_TEST, [this] { RunProductionTestSetting(ActiveChild()); },
                  [] { return CommandState{false, false}; });
    commands_.Add(ID_STOP_BUILD, [this] { host_.StopBuild(); }, [this] { return CommandState{run_.BuildRunning(), false}; });
    const auto run = [this](int id) {
        if (BuildCommands* build = run_.Build())
            build->OnCommand(id);
    };
    for (int id : {ID_ASSEMBLY, ID_REASSEMBLY_ALL_SET_PROJ, ID_ASSEMBLY_SET_PROJ})
        commands_.Add(id, id, run, [assemble](int) { return assemble(); });
    for (int id : {ID_NEW_PROJECT, ID_OPEN_PROJECT})
        commands_.Add(id, id, run, [projectFile](int) { return projectFile(); });
    registry_->Register(ID_PROJECT_SETTINGS, QStringLiteral("&Project/&Settings"));
    // The CPU type it shows belongs to the build while one runs.
    commands_.Add(ID_PROJECT_SETTINGS, [this] { workspace_->RunProjectSetting(); },
                  [this] { return CommandState{!run_.BuildRunning(), false}; });
    // Chosen anew at each update: with a project open the build needs no source window, without
    // one it follows the rule for assembling a single file.
    commands_.Add(ID_BUILD, ID_BUILD, run, [assemble, projectFile](int) {
        return CurrentProject().projectOpen ? projectFile() : assemble();
    });
    for (int id : {ID_TOOL_BUILD, ID_REBUILD_ALL, ID_CLOSE_PROJECT}) {
        commands_.Add(id, id, run, [this](int commandId) {
            BuildCommands* build = run_.Build();
            return CommandState{build && build->IsCommandEnabled(commandId), false};
        });
    }
}

bool CMainFrame::event(QEvent* event)
{
    // The channel's events end here, whether they run or were abandoned; everything else goes on
    // to Qt.
    if (HandleIdeNotifyEvent(event, [this](const IdeNotification& n) { return OnIdeNotify(n); }))
        return true;
    return QMainWindow::event(event);
}

int CMainFrame::OnIdeNotify(const IdeNotification& notification)
{
    // The waits of DestroyWindow still handle events, so a notification can arrive while the frame
    // is being taken down.
    if (closing_)
        return kNotifyUnhandled;
    return DispatchFrameNotification(notification, *this);
}

void CMainFrame::ShowRecord(const assembler::CodeRecord& record)
{
    // Without a display context, as while a build runs, the record is not shown.
    if (std::optional<SourceContext> context = host_.SourceDisplayContext())
        ShowSourceLine(record, *context);
}

void CMainFrame::OnRunStopped() { ShowStopAndRefreshViews(); }

// Shows the stop's source line, then gives the keyboard back to a waiting build window, then
// refreshes the views. False means that no line was shown and nothing was refreshed, which
// AfterTargetWrite relies on.
bool CMainFrame::ShowStopAndRefreshViews()
{
    AssemblerSession* assembler = run_.Assembler();
    std::optional<SourceContext> context = host_.SourceDisplayContext();
    if (!assembler || !context)
        return false;
    if (!ShowRunStop(run_.Debugger(), assembler->Memory(), *context))
        return false;
    host_.ReturnKeyboardToWaitingBuild();
    // Goes straight to the dispatcher and not through the channel, so it is handled before this
    // returns.
    DispatchFrameNotification(IdeNotification{IDN_STEP_UPDATE, 0, 0, {}}, *this);
    return true;
}

void CMainFrame::AfterTargetWrite()
{
    // A written register may move the program counter, a written cell any
    // view's value: the target is read again and shown as after a stop. The
    // view typed into keeps the keys.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    run_.Debugger().RereadTarget();
    // With no stop to show, the visible debug views still hold old values and are marked for
    // another read.
    if (!ShowStopAndRefreshViews())
        docking_->InvalidateVisibleDebugViews();
    // Guarded, because the refresh may have destroyed the widget that had the focus.
    if (focused)
        focused->setFocus();
}

void CMainFrame::OnStepUpdate()
{
    IdeDebugger& debugger = run_.Debugger();
    // Lists and cycle counter come before the bars, so that the views find them brought up to
    // date.
    debugger.UpdateListsAfterStop();
    debugger.ShowCycleCounter();
    // The views about to refresh read the target once more.
    debugger.ClearStepRefreshGuard();
    bars_->UpdateDebugViewsAfterStep();
}

void CMainFrame::EnterDebugLayout()
{
    // The watch lists are refreshed before the switch, so the bars that appear with the debug
    // layout find current values.
    run_.Debugger().RefreshWatchLists();
    bars_->SwitchLayout(kDebugLayout);
}

void CMainFrame::LeaveDebugLayout()
{
    bars_->SwitchLayout(kEditLayout);
}

void CMainFrame::ShowProgramCounter()
{
    // The assembler's memory is what turns the program counter into a source record, so without an
    // assembler nothing is shown.
    if (AssemblerSession* assembler = run_.Assembler())
        ShowRecord(*CodeRecordAt(assembler->Memory(), run_.Debugger().ProgramCounter()));
}

void CMainFrame::Assemble(bool keepTarget, bool beforeDebug)
{
    if (BuildCommands* build = run_.Build())
        build->StartAssembly(true, keepTarget, beforeDebug);
}

void CMainFrame::ActivateFileView(const std::string& path) { host_.ActivateFileView(path); }

void CMainFrame::ShowPackedPosition(std::uint32_t packed)
{
    // Unpacked into a record of its own, so that it takes the same way as a record found by
    // address.
    assembler::CodeRecord record;
    record.SetPacked(packed);
    ShowRecord(record);
}

void CMainFrame::ShowCodeAddress(std::uint32_t address)
{
    if (AssemblerSession* assembler = run_.Assembler())
        ShowRecord(*CodeRecordAt(assembler->Memory(), address));
}

void CMainFrame::OnBuildFinished()
{
    if (BuildCommands* build = run_.Build())
        build->FinishStoredBuild();
}

void CMainFrame::ShowFirstBuildMessage()
{
    if (OutputPanes* panes = host_.Output())
        panes->GotoNextBuildMessage();
}

// Bringing a source window forward asks for the frame's activation, which
// the window system may carry out after the build window took the keyboard
// at its counts: a build window that waits for its Ok asks again, last.
void CMainFrame::BuildEndShown() { host_.ReturnKeyboardToWaitingBuild(); }

void CMainFrame::OnDocumentOpened()
{
    bars_->OnDocumentOpened();
    workspace_->OnDocumentOpened();
}

void CMainFrame::RefreshWorkspaceTree()
{
    bars_->RefreshWorkspaceTree();
    workspace_->Refresh();
}

void CMainFrame::UpdateWorkspaceAfterBuild(bool buildOk) { workspace_->UpdateAfterBuild(buildOk); }

void CMainFrame::TakeOverWorkspaceTree(ProjectLists& project) { workspace_->TakeOver(project); }

// Can run several times for one exit. While a build runs, each pass asks it to stop, refuses the
// close and tries again 100 ms later; after that a cancelled save question can still keep the
// program open.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A build on its worker is asked to stop; the close comes back when it has.
    if (run_.BuildRunning()) {
        host_.StopBuild();
        // The worker may be blocked in a send to this very thread and would not reach its stop.
        // Sends made later still work, because closing has not begun.
        FrameNotifyChannel().ReleaseWaitingSends();
        event->ignore();
        // Bound to the frame, so the retry lapses if the frame is destroyed first.
        QTimer::singleShot(100, this, [this] { close(); });
        return;
    }
    // Once closing has begun, a further close event neither asks the save questions nor takes
    // things down again.
    if (!closing_ && !host_.SaveAllModified()) {
        event->ignore();
        return;
    }
    if (!closing_)
        DestroyWindow();
    event->accept();
    host_.OnFrameClosed();
}

void CMainFrame::DestroyWindow()
{
    // Set before the waits below, which handle events and would otherwise let notifications reach
    // a frame that is being taken down.
    closing_ = true;
    // From here on a worker's send answers at once, so none can hold the exit.
    FrameNotifyChannel().BeginClosing();
    IdeDebugger& debugger = run_.Debugger();
    // The break is asked for again at each look, about every 10 ms, until the debugger is idle.
    // After five seconds the exit goes on anyway.
    WaitProcessingEvents([&] {
        if (!debugger.Busy())
            return true;
        debugger.BreakRun();
        return false;
    }, kExitWaitLimit);
    platform::IniFile ideState(IdeStatePath(ProgramFolderText()));
    // With no project open an empty text is stored, which replaces the project of an earlier run.
    SaveLastProjectSetting(ideState, CurrentProject().projectOpen ? CurrentProject().buildTarget : std::string());
    if (BuildCommands* build = run_.Build())
        build->SaveProjectDebugState();
    host_.StopFindInFilesThread();
    // This only asks; the wait after it keeps events moving until both have stopped or the limit
    // has passed.
    debugger.RequestLcdAndSoundStop();
    WaitProcessingEvents([&] { return debugger.LcdAndSoundStopped(); }, kExitWaitLimit);
    // The waits may have left notifications in the queue; they go now, and a worker still waiting
    // on one is released.
    FrameNotifyChannel().RemovePending();
    bars_->SwitchLayout(kStoreLayout);
    host_.SaveSearchHistories();
    transfer::ShutdownTransferService();
    // Last, so the project's debug state, the bar layout and the search histories are stored while
    // the documents are still open. The save questions were already asked in closeEvent.
    host_.CloseAllDocumentWindows();
}

} // namespace shell

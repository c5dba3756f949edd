/*
 * Builds the IDE's parts in dependency order, wires them together and takes them down again.
 * InitInstance makes the frame, document manager, assembler, breakpoints, output and build
 * commands, then leaves the slow part to FinishStartUp, which runs from the event loop. From then
 * on menu commands arrive through handlers registered in the constructor, and OnIdle refreshes
 * panes, command states and title after each burst of events. Closing is shared state: closed_,
 * terminating_ and closeQuestions_ tell the start-up steps and the signal handler how far a close
 * has come.
 */
#include "ide/app/ide_app.h"

#include "ide/app/about_dialog.h"
#include "ide/app/after_first_paint.h"
#include "ide/app/add_print_port.h"
#include "ide/app/option_commands.h"
#include "ide/bars/frame_disassembly_view.h"
#include "ide/breakpoints/program_breakpoints.h"
#include "ide/build_ui/build_progress_dialog.h"
#include "ide/build_ui/build_progress_relay.h"
#include "ide/build_ui/progress_dialog.h"
#include "ide/build_ui/worker_build_runner.h"
#include "ide/debugging/engine_debugger.h"
#include "ide/documents/editor_document.h"
#include "ide/documents/program_templates.h"
#include "ide/frame/gui_wait.h"
#include "ide/frame/ide_notify_channel.h"
#include "ide/frame/main_frame.h"
#include "ide/frame/title_tip.h"
#include "ide/menus/menu_builder.h"
#include "ide/output/frame_output.h"
#include "ide/output/output_panes.h"
#include "ide/source_windows/source_view.h"
#include "ide/tools/frame_tool_commands.h"

#include "app/assembler_session.h"
#include "build_commands/build_commands.h"
#include "build_commands/build_source_lines.h"
#include "commands/command_ids.h"
#include "ide_core/run_state.h"
#include "ide_core/status_texts.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "paths/program_paths.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "project/project_lists.h"
#include "settings/device_options.h"
#include "settings/main_titles.h"
#include "settings/recent_file_list.h"
#include "settings/settings_files.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMdiArea>
#include <QMetaObject>
#include <QTimer>

namespace shell {
namespace {

// The recent-file entries show paths shortened to this many characters.
constexpr size_t kRecentDisplayLength = 30;

} // namespace

// An injected debugger replaces the engine one. The engine one receives this object while it is
// still being built, so output is passed as a function that looks up the panes when called, not as
// a pointer that would be null now.
CIdeApp::CIdeApp(CommandLine line, std::unique_ptr<IdeDebugger> debugger)
    : line_(std::move(line)),
      debugger_(debugger ? std::move(debugger) : std::make_unique<EngineDebugger>(*this, *this, [this] { return Output(); }))
{
    // One idle pass each time the event loop is about to wait after it woke.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        // Waking sets the flag and the next block consumes it, so several events handled in one go
        // cost one idle pass. The flag is cleared before OnIdle runs, so a wake caused by the pass
        // itself asks for another.
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { idlePending_ = true; });
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (std::exchange(idlePending_, false))
                OnIdle();
        });
    }
    // No frame, settings or build exist yet; the handlers capture this object and read those
    // members when a command runs.
    RegisterAppCommands();
}

// Takes the parts down by hand, as the order matters: workers stop first, then the assembler loses
// its pointers to the progress relay and the breakpoints, then the windows go, and the debugger
// lets go of the assembler while that still exists.
CIdeApp::~CIdeApp()
{
    // The debugger's workers use the parts below.
    debugger_->EndWorkers();
    if (assembler_) {
        assembler_->SetBuildProgress(nullptr);
        assembler_->SetDebuggerHooks(nullptr);
    }
    // The frame's windows go first; they refer to the documents and the build.
    if (frame_)
        CloseAllDocumentWindows();
    frame_.reset();
    debugger_->DetachAssembler();
}


// Returns false when a part cannot start, which leaves the rest unbuilt; the members made so far
// are cleaned up by the destructor, which therefore tests for null. A close during the settings
// messages counts as success, since nothing went wrong.
bool CIdeApp::InitInstance()
{
    // The program folder must be known; the captions take the version text.
    const std::optional<MainTitles> titles = StartInProgramFolder();
    if (!titles)
        return false;
    const std::filesystem::path folder = ProgramFolderText();

    // The frame comes before everything that adds commands to it or needs its client area or
    // docking bars.
    frame_ = std::make_unique<CMainFrame>(*this, *this);
    audioTools_.AddTo(frame_->Commands());
    toolCommands_ = std::make_unique<FrameToolCommands>(*this, *this);
    toolCommands_->AddTo(frame_->Commands());
    // The manager reports through these hooks and so needs no knowledge of the frame or the
    // recent-file list.
    CIdeDocManager::Hooks hooks;
    hooks.frameCreated = [this](ChildFrame& frame) { frame_->OnFrameCreated(frame); };
    hooks.frameActivated = [this](ChildFrame& frame) { frame_->OnChildActivated(&frame); };
    hooks.pathTaken = [this](const std::string& path) { AddToRecentFileList(path); };
    docManager_ = std::make_unique<CIdeDocManager>(frame_->Client(), std::move(hooks));
    ProgramTemplateParts templates;
    templates.documents = &documentSet_;
    templates.pathTaken = [this](const std::string& path) { AddToRecentFileList(path); };
    templates.sourceView = [this](EditorDocument& document, bool asmView) -> IdeView* {
        return sourceViews_.Create(document, asmView);
    };
    // Registers the templates with the manager and hands back the one for the output windows,
    // which is kept here and so has to be closed separately in CloseAllDocumentWindows.
    errorViewTemplate_ = AddDocTemplates(*docManager_, std::move(templates));
    if (!frame_->OnCreate(*titles))
        return false;

    // The assembler and the build commands serve the whole run.
    platform::IniFile device(DeviceSettingsPath(folder));
    assembler_ = std::make_unique<AssemblerSession>(folder, ReadDeviceIniOptions(device).codeOverWrite, false);
    debugger_->AttachAssembler(assembler_->State());
    breakpoints_ = std::make_unique<ProgramBreakpoints>(*assembler_, documentSet_, luInfo_);
    debugger_->UseBreakpoints(breakpoints_->Manager());
    assembler_->SetDebuggerHooks(breakpoints_.get());
    sourceViews_.SetBreakpoints(&breakpoints_->Manager());
    // The view is looked up at each repaint because there may be none at that moment.
    breakpoints_->SetDisassemblyRepaint([this] {
        if (FrameDisassemblyView* view = frame_->DisassemblyView())
            view->InvalidateDisassemblyView();
    });
    // The window, the busy state and the jump to a line are passed as functions, so each is
    // evaluated when a breakpoint command needs it.
    breakpoints_->AddTo(
        frame_->Commands(), [this] { return static_cast<QWidget*>(frame_.get()); }, [this] { return debugger_->Busy(); },
        [this](const std::string& path, int line) { GotoFileLine(path, line); });
    FrameOutput::Context output;
    output.bars = frame_->Docking();
    output.documents = &documentSet_;
    output.environment = &sourceViews_.Environment();
    output.activateFileView = [this](std::string_view path) { return ActivateFileView(path); };
    output.activeChild = [this] { return frame_->ActiveChild(); };
    output_ = std::make_unique<FrameOutput>(std::move(output));
    output_->AddTo(frame_->Commands());
    // A build on its worker writes the Build pane too.
    const BuildPaneSink buildPane = [this](const BuildPaneLine& line) { output_->Panes().OnBuildPaneLine(line); };
    // The assembler and the LU translator share one sink, so the lines of both land in the same
    // pane.
    assembler_->SetBuildPaneSink(buildPane);
    luTranslator_.SetPaneSink(buildPane);
    // The frame is the Qt parent of this and the next dialog and deletes them when it goes. The
    // relay refers to this one, which is why the destructor detaches the relay from the assembler
    // before it resets the frame.
    buildProgress_ = new CBuildProgressDlg(frame_.get());
    // The window takes the keyboard when it waits for "Ok": the frame's
    // command keys still work there (F11 after a Reset that built).
    frame_->Registry().AddKeyHost(buildProgress_);
    progress_ = new CProgressDlg(frame_.get());
    progressRelay_ = std::make_unique<BuildProgressRelay>(*buildProgress_);
    buildRunner_ = std::make_unique<WorkerBuildRunner>(*progressRelay_);
    assembler_->SetBuildProgress(progressRelay_.get());
    // These are plain pointers to members of this object; build_ does not own them, so each must
    // be in place before this point and stay there while builds can run.
    BuildHosts hosts;
    hosts.documents = &frameDocuments_;
    hosts.debugger = debugger_.get();
    hosts.breakpoints = breakpoints_.get();
    hosts.frame = frame_.get();
    hosts.prompts = &projectPrompts_;
    hosts.lu = &luTranslator_;
    hosts.runner = buildRunner_.get();
    hosts.counters = &documentSet_.counters;
    build_ = std::make_unique<BuildCommands>(assembler_->State(), CurrentProject(), hosts);
    // Reads the flags inside build_, so it can be made only after it. The breakpoints and the
    // editors, which were made earlier, get it now.
    sourceLines_ = std::make_unique<BuildSourceLines>(assembler_->State(), build_->flags);
    breakpoints_->SetSources(sourceLines_.get());
    documentSet_.SetHosts(editor::EditorHosts{&editorDialogs_, sourceLines_.get(), breakpoints_.get()});

    // Tried before the window is shown, so a failure here ends the start without a main window
    // appearing.
    if (!debugger_->InitDebuggerTarget())
        return false;

    assembler_->State().build.fileOnCommandLine = line_.file.has_value();
    frame_->showMaximized();
    debugger_->CreateRunWindow();

    // Until this is set the option commands are given a null pointer and the print port command is
    // disabled.
    settings_ = std::make_unique<IdeSettings>(folder);
    if (!LoadIdeSettings(folder, *this, *settings_, LibraryChecks::Later))
        return false;
    // build_ was made before the settings were read, so it gets the stored value here; later
    // changes reach it through the callback given to AddOptionCommands.
    build_->optimization = settings_->options.Optimization();
    // A termination signal during a message of the checks closed the frame.
    if (closed_) {
        startUp_ = StartUp::Done;
        return true;
    }
    // The library checks and a file on the command line (it may be large)
    // follow once the window was painted.
    AfterFirstPaint(*frame_, [this, folder] { FinishStartUp(folder); });
    return true;
}

// Second half of the start: checks the libraries, starts the debugger's threads and opens the
// command line's file, then records the outcome in startUp_.
void CIdeApp::FinishStartUp(const std::filesystem::path& programFolder)
{
    // A close that came first (a termination signal) ends the start here,
    // as does one during a message of the checks.
    bool ok = closed_ || CheckStartLibraries(programFolder);
    if (ok && !closed_) {
        debugger_->StartLcdAndSoundThreads();
        ok = OpenCommandLineFile();
    }
    // Recorded before OnFrameClosed, so that whoever is called from there can already see how the
    // start ended.
    startUp_ = ok ? StartUp::Done : StartUp::Failed;
    if (!ok && !closed_)
        OnFrameClosed();
}

// False ends the start as failed, and only AssembleCommandLineFile can bring that about: a file
// that does not open still leaves a usable window.
bool CIdeApp::OpenCommandLineFile()
{
    IdeDocument* document = line_.file ? OpenDocumentFile(*line_.file) : nullptr;
    // A termination signal during a message of the open closed the frame.
    if (closed_)
        return true;
    if (line_.autoRun != AutoRun::None)
        RunAutomaticCommand(document);
    if (line_.mode != RunMode::AssembleAndRun)
        return true;
    return AssembleCommandLineFile();
}

// Null until InitInstance has made the output; the debugger, made earlier, asks through this.
OutputPanes* CIdeApp::Output() const { return output_ ? &output_->Panes() : nullptr; }

// Needs the output to exist; unlike its neighbours it returns a reference and has no way to say
// that there is none.
editor::SearchHistories& CIdeApp::SearchHistories() { return output_->SearchHistories(); }

void CIdeApp::StopFindInFilesThread()
{
    if (output_)
        output_->StopFindInFilesThread();
}

void CIdeApp::SaveSearchHistories()
{
    if (output_)
        output_->SaveSearchHistories(CloseRequest());
}

// Runs the command as if it came from the opened document's first window, so that window's
// handlers are asked. With no document, or one without a window, there is nothing to act on and
// the command is skipped.
void CIdeApp::RunAutomaticCommand(IdeDocument* document)
{
    if (!document || document->Frames().empty())
        return;
    const int command = line_.autoRun == AutoRun::Lu ? static_cast<int>(ID_LU_SAVE_AND_COMPILE) : static_cast<int>(ID_ASSEMBLY);
    DispatchCommand(frame_->ChainFrom(document->Frames().front()), command);
}

// Builds the named file as the current target and starts it in the debugger. A name without the
// assembly extension is refused and fails the start; a build with errors is not a failure here, so
// the window stays open to show them.
bool CIdeApp::AssembleCommandLineFile()
{
    if (!HasExtension(*line_.file, {".ASM"})) {
        AppMessageBox("The filename can't be accessed !!!");
        return false;
    }
    // The full path is taken, as the name on the command line may be relative.
    CurrentProject().buildTarget = CIdeDocManager::FullPath(*line_.file);
    build_->AssembleWithChecksumPass(true);
    if (line_.mode == RunMode::AssembleAndRun && build_->flags.buildOk)
        debugger_->StartCommandThread(6);
    return true;
}

// The recent files are written only when the program folder is known and a list was loaded; a
// start that failed earlier has nowhere to write or nothing to keep.
int CIdeApp::ExitInstance()
{
    errorViewTemplate_.reset();
    if (!platform::ProgramFolder().empty() && RecentFileList()) {
        platform::IniFile ideState(IdeStatePath(ProgramFolderText()));
        WriteAndDeleteRecentFileList(ideState);
    }
    return 0;
}

// Refreshes by asking, not by being told: each pass reads the current state of the debugger, the
// active window and the commands, so no part has to announce its changes. It can run before the
// frame exists, hence the first test.
void CIdeApp::OnIdle()
{
    if (!frame_)
        return;
    StatusPanes& panes = frame_->Panes();
    panes.SetText(StatusPanes::kTargetMode,
                  QString::fromUtf8(TargetModeText(debugger_->IceLinkActive(), debugger_->CommLinkActive(),
                                                   debugger_->SessionActive())
                                        .data()));
    // No text for a state means that the pane keeps what it showed.
    if (std::optional<std::string_view> text = RunStateText(RunState()))
        panes.SetText(StatusPanes::kRunState, QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())));
    ChildFrame* child = frame_->ActiveChild();
    // A window of another kind, or no window, gives an empty text, which clears the pane.
    auto* source = child ? dynamic_cast<EditorDocument*>(&child->Document()) : nullptr;
    const std::string_view encoding = source ? editor::EncodingName(source->Edit().Encoding()) : std::string_view();
    panes.SetText(StatusPanes::kEncoding, QString::fromUtf8(encoding.data(), static_cast<qsizetype>(encoding.size())));
    // The schedule decides by the clock what is due; the tip window may not exist yet, and then
    // the step is dropped.
    const TitleTipSchedule::Step tip = tipSchedule_.OnIdle(TitleTipSchedule::Clock::now());
    if (tip.show && titleTip_) {
        titleTip_->ShowTitleTip(QString::fromStdString(*tip.show));
        // Showing a tip needs a later pass that hides it, even if the user does nothing.
        WakeForTitleTipHide();
    }
    if (tip.hide && titleTip_)
        titleTip_->HideTitleTip();

    frame_->Registry().UpdateAll();
    panes.SetOverwrite(sourceViews_.Environment().overwrite);
    frame_->UpdateMainTitle();
}

void CIdeApp::PostTitleTip(std::string text) { tipSchedule_.Post(std::move(text)); }

// Starts the hide time for a tip and makes sure a pass comes to act on it.
void CIdeApp::ArmTitleTipHide()
{
    tipSchedule_.ArmHide();
    WakeForTitleTipHide();
}

void CIdeApp::WakeForTitleTipHide()
{
    // Nothing else may wake the loop: a timer makes sure a pass comes.
    QTimer::singleShot(TitleTipSchedule::kShowTime + std::chrono::milliseconds(50), this, [] {});
}

// The way in for opens from the menu, the recent list, the output and the command line, so that
// the LU state is set alike for all of them.
IdeDocument* CIdeApp::OpenDocumentFile(const std::string& path)
{
    // Posted before the open is tried, so it also goes out when the open then fails.
    FrameNotifyChannel().Post(IdeNotification{IDN_DOCUMENT_OPENED, 0, 0, {}});
    const bool lu = HasExtension(path, {".LU"});
    if (build_) {
        // Each open sets the mode: an .LU file turns it on, any other turns it off. luSource is
        // left alone by other files and keeps naming the last LU source.
        build_->flags.luMode = lu;
        if (lu)
            build_->flags.luSource = CIdeDocManager::FullPath(path);
    }
    if (lu)
        debugger_->NoteLuSourceOpened();
    return docManager_->OpenDocumentFile(path);
}

void CIdeApp::AddToRecentFileList(const std::string& path)
{
    if (CIdeRecentFileList* list = RecentFileList())
        list->Add(path);
}

// Stops at the first empty entry, so the texts are the filled entries at the head of the list, in
// order, and index i here is index i there.
std::vector<QString> CIdeApp::RecentFileTexts() const
{
    std::vector<QString> texts;
    if (const CIdeRecentFileList* list = RecentFileList()) {
        for (int i = 0; i < list->GetSize() && !(*list)[i].empty(); ++i)
            texts.push_back(QString::fromStdString(AbbreviatePath((*list)[i], kRecentDisplayLength)));
    }
    return texts;
}

// Opens the file or finds it open, then brings it to the front. The view belongs to its window, so
// use the pointer before that can close. Null when the open failed or left no window.
IdeView* CIdeApp::ActivateFileView(std::string_view path)
{
    IdeDocument* document = OpenDocumentFile(std::string(path));
    if (!document || document->Frames().empty())
        return nullptr;
    docManager_->ActivateDocument(*document);
    return &document->Frames().front()->View();
}

void CIdeApp::GotoFileLine(std::string_view path, int line)
{
    // Callers pass -1 for a place without a line, and then the file is not even opened.
    if (line == -1)
        return;
    // A view that does not show assembly is brought forward but keeps its position.
    if (IdeView* view = ActivateFileView(path); view && view->IsAsmView())
        view->GoToLine(line);
}

// Empty until InitInstance has made the assembler. The context refers back to this object for the
// line lookup, so it must not outlive it.
std::optional<SourceContext> CIdeApp::SourceDisplayContext()
{
    AssemblerSession* assembler = Assembler();
    if (!assembler)
        return std::nullopt;
    return SourceContext{assembler->State().sourceFiles,
                         [this](std::uint32_t asmLine, debugger::LuLineEntry& entry) {
                             return luInfo_.SourceOfAsmLine(asmLine, entry);
                         },
                         *this};
}

void CIdeApp::ReturnKeyboardToWaitingBuild()
{
    if (buildProgress_)
        buildProgress_->TakeKeyboardWhileWaiting();
}

void CIdeApp::StopBuild()
{
    if (progressRelay_)
        progressRelay_->RequestStop();
}

ExitRequest CIdeApp::CloseRequest() const
{
    return terminating_ ? ExitRequest::kTerminationSignal : ExitRequest::kUser;
}

// Runs the questions of a close. closeQuestions_ marks which kind may be on screen, for
// OnTerminationSignal to read: it starts at the debugger's, SaveAllDocuments moves it on to the
// save questions, and it is reset here at the end.
bool CIdeApp::SaveAllModified()
{
    closeQuestions_ = CloseQuestions::kDebugger;
    // The qualifier is needed, as this method hides the free function of the same name.
    const bool mayClose = shell::SaveAllModified(*this);
    closeQuestions_ = CloseQuestions::kNone;
    if (!mayClose)
        terminating_ = false;
    return mayClose;
}

void CIdeApp::CloseAllDocumentWindows()
{
    if (docManager_)
        docManager_->CloseAllDocuments();
    // The output template is held apart from the manager; its windows go too.
    if (errorViewTemplate_)
        errorViewTemplate_->CloseAllDocuments();
}

void CIdeApp::OnFrameClosed()
{
    // Set before the callback, so that code it reaches already sees the window as closed. A failed
    // start also ends here.
    closed_ = true;
    if (frameClosed_)
        frameClosed_();
}

void CIdeApp::RequestClose()
{
    // Queued, so the close runs from the event loop and not inside the caller; one that has begun
    // is not asked for again.
    if (frame_ && !frame_->ClosingBegun())
        QMetaObject::invokeMethod(frame_.get(), &QWidget::close, Qt::QueuedConnection);
}

void CIdeApp::OnTerminationSignal()
{
    if (!frame_)
        return;
    // A close past its save questions still showing a box, or the user's
    // close asking about the debugger, which a signal never asks: the box
    // goes, answered as a closed one, and the close ends as the signal's.
    // Qt would drop a close of its own while that close is under way.
    if (frame_->ClosingBegun() || closeQuestions_ == CloseQuestions::kDebugger) {
        // Set before the box is closed, because the code waiting on the box goes on afterwards and
        // asks CloseRequest why the program is closing.
        terminating_ = true;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        return;
    }
    // A close that waits on a save question leaves it to the user, as the
    // signal's own close would ask it; one already requested needs no second.
    const bool closeUnderWay = terminating_ || closeQuestions_ == CloseQuestions::kSave;
    terminating_ = true;
    if (!closeUnderWay)
        RequestClose();
}

void CIdeApp::RegisterAppCommands()
{
    commands_.Add(ID_APP_ABOUT, [this] {
        CAboutDlg about(frame_.get());
        about.exec();
    });
    commands_.Add(ID_APP_EXIT, [this] { frame_->close(); });
    commands_.Add(ID_FILE_NEW, [this] { OnFileNew(); });
    // The second function disables the command while there are no settings, which the handler uses
    // without a test of its own.
    commands_.Add(ID_ADD_PRINT_PORT, [this] { RunAddPrintPort(settings_->options); },
                  [this] { return CommandState{settings_ != nullptr, false}; });
    AddOptionCommands(
        commands_, [this] { return settings_ ? &settings_->options : nullptr; }, [this] { return frame_.get(); },
        *debugger_, [this](int optimization) {
            if (build_)
                build_->optimization = optimization;
        });
    commands_.Add(ID_FILE_OPEN, [this] { OnFileOpen(); });
    // One handler serves the whole range of ids: the third entry, ID_FILE_MRU_FILE1 + 2, is index
    // 2 of the list. An entry is enabled only if the list reaches that far and it is not empty.
    commands_.Add(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](int id) { OnOpenRecentFile(id - ID_FILE_MRU_FILE1); },
                  [](int id) {
                      const CIdeRecentFileList* list = RecentFileList();
                      const int index = id - ID_FILE_MRU_FILE1;
                      return CommandState{list && index < list->GetSize() && !(*list)[index].empty(), false};
                  });
}

// Offers the templates that have a name for new files. With none nothing happens, with one it is
// used without asking, and with more the user picks from a list.
void CIdeApp::OnFileNew()
{
    std::vector<DocTemplate*> choices;
    QStringList names;
    for (const auto& docTemplate : docManager_->Templates()) {
        if (!docTemplate->Strings().fileNewName.empty()) {
            // Both lists grow together, so a position in names is the same position in choices.
            choices.push_back(docTemplate.get());
            names << QString::fromStdString(docTemplate->Strings().fileNewName);
        }
    }
    if (choices.empty())
        return;
    DocTemplate* chosen = choices.front();
    if (choices.size() > 1) {
        QInputDialog dialog(frame_.get());
        dialog.setWindowTitle(QStringLiteral("New"));
        dialog.setLabelText(QStringLiteral("&New"));
        dialog.setComboBoxItems(names);
        dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // A text that is not found gives -1, which the maximum turns into 0, the first template.
        // Of two equal names the first is taken.
        chosen = choices[static_cast<size_t>(std::max<qsizetype>(0, names.indexOf(dialog.textValue())))];
    }
    docManager_->OpenDocumentFile(*chosen, std::string());
}

void CIdeApp::OnFileOpen()
{
    std::string name;
    // Goes through this class's own open, not the manager's, for the LU state it sets.
    if (docManager_->DoPromptFileName(name, true, nullptr))
        OpenDocumentFile(name);
}

void CIdeApp::OnOpenRecentFile(int index)
{
    CIdeRecentFileList* list = RecentFileList();
    if (!list || index >= list->GetSize())
        return;
    // Copied, since a successful open adds the path to this same list and may move its entries.
    const std::string path = (*list)[index];
    if (!OpenDocumentFile(path))
        list->Remove(index);
}

void CIdeApp::ReopenLastProject()
{
    // No project is reopened at start-up: the debugger's state that the last
    // run kept without a project (its watch lists and register group), and
    // the layout without a project.
    CurrentProject().projectOpen = false;
    build_->LoadProjectDebugState();
    frame_->Bars().SwitchLayout(kNoProjectLayout);
}

// Makes the tip window; until then OnIdle drops the tips that come due.
void CIdeApp::PrepareAssemblerTables() { titleTip_ = std::make_unique<CTitleTip>(*frame_); }

void CIdeApp::ShowCaretPosition(int column, int line)
{
    if (frame_)
        frame_->ShowCaretPosition(column, line);
}

void CIdeApp::RunFrameCommand(int id)
{
    if (frame_)
        frame_->Registry().Dispatch(id);
}

QMenu* CIdeApp::MakePopup(const MenuEntry& popup)
{
    return frame_ ? frame_->Menus().MakePopup(frame_.get(), popup) : nullptr;
}

void CIdeApp::AddWatchExpression(std::string_view name)
{
    if (frame_)
        frame_->AddWatchExpression(name);
}

void CIdeApp::CheckDocumentsChangedOutside() { documentSet_.CheckEditDocsChangedOutside(); }

QWidget* CIdeApp::MainWindow() const { return frame_.get(); }

bool CIdeApp::AssemblyView() const { return frame_ && frame_->AssemblyView(); }

ChildFrame* CIdeApp::ActiveChild() const { return frame_ ? frame_->ActiveChild() : nullptr; }

bool CIdeApp::DebuggerBusy() { return debugger_->Busy(); }

void CIdeApp::BreakRun() { debugger_->BreakRun(); }

// Returns when the debugger is free or the limit has passed, without saying which. Events are
// handled meanwhile, so a caller has to expect that other state has changed.
void CIdeApp::WaitWhileBusy(std::chrono::milliseconds limit)
{
    WaitProcessingEvents([this] { return !debugger_->Busy(); }, limit);
}

bool CIdeApp::SaveAllDocuments()
{
    // From here a signal leaves the box to the user instead of closing it; SaveAllModified resets
    // the mark.
    closeQuestions_ = CloseQuestions::kSave;
    return docManager_->SaveAllModified();
}

} // namespace shell

/*
 * Runs the IDE from start to exit: it builds the frame, the document templates, the assembler
 * session and the build commands, then carries out what the command line asks for. InitInstance
 * makes the parts in an order in which the later ones take pointers to the earlier ones, and many
 * callbacks look their members up only when they run. Opening a file also sets the build's Lu
 * mode, which ties documents to builds. Idle passes refresh the status panes, commands and title,
 * while unattended builds are counted for the exit code.
 */
#include "ide_app.h"

#include "about_dialog.h"
#include "binary_dump_document.h"
#include "build_progress_dialog.h"
#include "build_progress_relay.h"
#include "docking_bars.h"
#include "editor_document.h"
#include "find_in_files_runner.h"
#include "frame_tool_commands.h"
#include "progress_dialog.h"
#include "gui_wait.h"
#include "ide_notify_channel.h"
#include "main_frame.h"
#include "read_only_text_view.h"
#include "source_view.h"
#include "title_tip.h"
#include "worker_build_runner.h"

#include "assembler_session.h"

#include "build/build_commands.h"
#include "build/build_source_lines.h"
#include "commands/command_ids.h"
#include "ide_core/batch_test_list.h"
#include "ide_core/run_state.h"
#include "ide_core/status_texts.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "paths/program_paths.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "project/project_lists.h"
#include "settings/device_options.h"
#include "settings/main_titles.h"
#include "settings/recent_file_list.h"
#include "settings/settings_files.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMdiArea>
#include <QMetaObject>
#include <QTimer>

#include <fstream>
#include <iterator>

namespace shell {
namespace {

// The template strings are fields parted by line breaks, so an empty field still needs its break
// to keep the later ones in place. OnFileNew passes over a template whose File New name is empty,
// and OpenFileWithTemplate looks for the extension field.
constexpr const char* kAssemblyTemplateString =
    "\nVARLO\nVARLO-DSP\nAssembly [*.asm]\n.ASM\nQuasm.Document\nQuasm Document";
constexpr const char* kLuTemplateString = "\nLumo\nLumo Format\nLumo-Format [*.lu]\n.LU\nQuasm.Document\nQuasm Document";
constexpr const char* kErrorViewTemplateString = "\n\n\n\n.LOG\nQuasm.Document\nQuasm Document";
constexpr const char* kMemoryDumpTemplateString = "\n\n\nBinary file [*.bin]\n.BIN\nQuasm.Document\nQuasm Document";
// The recent-file entries show paths shortened to this many characters.
constexpr size_t kRecentDisplayLength = 30;

// A file that cannot be opened gives no value, which differs from the empty string of an empty
// file.
std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

CIdeApp::CIdeApp(CommandLine line, std::unique_ptr<IdeDebugger> debugger)
    : line_(std::move(line)), debugger_(debugger ? std::move(debugger) : std::make_unique<IdeDebugger>())
{
    // One idle pass each time the event loop is about to wait after it woke.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { idlePending_ = true; });
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // The flag is cleared before OnIdle runs, so an event loop nested inside it makes a
            // pass of its own only after another wake.
            if (std::exchange(idlePending_, false))
                OnIdle();
        });
    }
    RegisterAppCommands();
}

CIdeApp::~CIdeApp()
{
    // The session is told to forget the progress relay first, so that nothing done during the
    // teardown reports to it.
    if (assembler_)
        assembler_->SetBuildProgress(nullptr);
    // The frame's windows go first; they refer to the documents and the build.
    if (frame_)
        CloseAllDocumentWindows();
    frame_.reset();
}


void CIdeApp::AddDocTemplates()
{
    // Both source templates are made alike and differ in their strings and in `asmView`. The view
    // factory captures that flag by value because it is called long after this lambda has
    // returned.
    auto sourceTemplate = [this](int resource, const char* strings, bool asmView) {
        auto docTemplate = std::make_unique<DocTemplate>(resource, strings, ChildFrame::Kind::Source);
        docTemplate->SetFactories(
            [this] {
                return std::make_unique<EditorDocument>(documentSet_,
                                                        [this](const std::string& path) { AddToRecentFileList(path); });
            },
            [this, asmView](IdeDocument& document) -> IdeView* {
                // The cast relies on the document factory above, which makes nothing but
                // EditorDocument objects for this template.
                return sourceViews_.Create(static_cast<EditorDocument&>(document), asmView);
            });
        return docTemplate;
    };
    docManager_->AddDocTemplate(sourceTemplate(kAssemblyTemplate, kAssemblyTemplateString, true));
    docManager_->AddDocTemplate(sourceTemplate(kLuTemplate, kLuTemplateString, false));
    // Held outside the manager, so loops over the manager's templates do not meet it.
    // CloseAllDocumentWindows therefore closes its documents separately, and ExitInstance releases
    // it.
    errorViewTemplate_ =
        std::make_unique<DocTemplate>(kErrorViewTemplate, kErrorViewTemplateString, ChildFrame::Kind::Other);
    // Memory dumps show their lines read-only until their own view comes.
    auto dump = std::make_unique<DocTemplate>(kMemoryDumpTemplate, kMemoryDumpTemplateString, ChildFrame::Kind::Other);
    dump->SetFactories([] { return std::make_unique<BinaryDumpDocument>(); },
                       [this](IdeDocument& document) -> IdeView* {
                           auto& binary = static_cast<BinaryDumpDocument&>(document);
                           return new ReadOnlyTextView(binary, binary, [this](int column, int line) {
                               frame_->ShowCaretPosition(column, line);
                           });
                       });
    docManager_->AddDocTemplate(std::move(dump));
}

// Brings the program up; false means it cannot start, while true with closed_ set means the frame
// was closed on the way. The order is fixed by use: the document manager needs the frame's client
// area, the search commands need the output panes, and the build commands need the session, the
// frame and the runner. The command line's file is opened only after build_ exists, because
// OpenDocumentFile records the Lu mode there.
bool CIdeApp::InitInstance()
{
    // The program folder must be known; the captions take the version text.
    const std::optional<MainTitles> titles = StartInProgramFolder();
    if (!titles)
        return false;
    const std::filesystem::path folder = ProgramFolderText();

    frame_ = std::make_unique<CMainFrame>(*this);
    audioTools_.AddTo(frame_->Commands());
    toolCommands_ = std::make_unique<FrameToolCommands>(*this);
    toolCommands_->AddTo(frame_->Commands());
    CIdeDocManager::Hooks hooks;
    hooks.frameCreated = [this](ChildFrame& frame) { frame_->OnFrameCreated(frame); };
    hooks.frameActivated = [this](ChildFrame& frame) { frame_->OnChildActivated(&frame); };
    hooks.pathTaken = [this](const std::string& path) { AddToRecentFileList(path); };
    docManager_ = std::make_unique<CIdeDocManager>(frame_->Client(), std::move(hooks));
    AddDocTemplates();
    if (!frame_->OnCreate(*titles))
        return false;

    // The assembler and the build commands serve the whole run.
    platform::IniFile device(DeviceSettingsPath(folder));
    assembler_ = std::make_unique<AssemblerSession>(folder, ReadDeviceIniOptions(device).codeOverWrite, false);
    CreateOutputPanes();
    CreateSearchCommands();
    // A windowless run gets no pane sinks, progress dialogs or worker. buildRunner_ then stays
    // null and is handed to the build commands as such.
    if (!IsWindowless(line_)) {
        // A build on its worker writes the Build pane too.
        assembler_->SetBuildPaneSink([this](const BuildPaneLine& line) { outputPanes_->OnBuildPaneLine(line); });
        luTranslator_.SetPaneSink(
            [this](std::string_view text) { outputPanes_->OnBuildPaneLine({BuildPaneLine::Plain, text, {}, 0}); });
        // Both dialogs take the frame as their Qt parent and are held here as plain pointers. The
        // relay refers to the build dialog, and the runner and the session refer to the relay,
        // hence the order of these lines.
        buildProgress_ = new CBuildProgressDlg(frame_.get());
        progress_ = new CProgressDlg(frame_.get());
        progressRelay_ = std::make_unique<BuildProgressRelay>(*buildProgress_);
        buildRunner_ = std::make_unique<WorkerBuildRunner>(*progressRelay_);
        assembler_->SetBuildProgress(progressRelay_.get());
    }
    BuildHosts hosts;
    hosts.documents = &frameDocuments_;
    hosts.debugger = debugger_.get();
    hosts.frame = frame_.get();
    hosts.prompts = &projectPrompts_;
    hosts.lu = &luTranslator_;
    hosts.runner = buildRunner_.get();
    hosts.counters = &documentSet_.counters;
    build_ = std::make_unique<BuildCommands>(assembler_->State(), CurrentProject(), hosts);
    sourceLines_ = std::make_unique<BuildSourceLines>(assembler_->State(), build_->flags);
    documentSet_.SetHosts(editor::EditorHosts{&editorDialogs_, sourceLines_.get(), nullptr});

    if (!debugger_->InitDebuggerTarget())
        return false;

    const bool assembleMode = line_.mode == RunMode::OpenAndAssemble || line_.mode == RunMode::AssembleAndRun;
    // ReopenLastProject reads this and then leaves the project state and the bar layout alone.
    noProjectState_ = line_.mode == RunMode::OpenAndAssemble;
    assembler_->State().build.fileOnCommandLine = line_.file.has_value();

    IdeDocument* document = line_.file ? OpenDocumentFile(*line_.file) : nullptr;
    // A termination signal during a message of the open closed the frame.
    if (closed_)
        return true;
    // "d" and the runs that end by themselves keep the window hidden.
    if (!IsWindowless(line_))
        frame_->showMaximized();
    debugger_->CreateRunWindow();

    settings_ = std::make_unique<IdeSettings>(folder);
    if (!LoadIdeSettings(folder, *this, *settings_))
        return false;
    // A close during the settings load ends the start here, before the LCD and sound threads are
    // started.
    if (closed_)
        return true;
    debugger_->StartLcdAndSoundThreads();

    if (line_.autoRun != AutoRun::None || line_.checksumVerification) {
        RunAutomaticCommand(document);
        // The close is only queued, so the rest of this method still runs first.
        if (line_.checksumVerification)
            RequestClose();
    }
    // Here the command line's file is a list of sources, and each one found is opened and
    // assembled in turn.
    if (line_.asmAutoTest) {
        build_->flags.luMode = false;
        RunBatchTest(*line_.file);
        RequestClose();
        return true;
    }
    if (!assembleMode)
        return true;
    return AssembleCommandLineFile();
}

void CIdeApp::CreateOutputPanes()
{
    OutputPanes::Context context;
    context.bars = frame_->Docking();
    context.documents = &documentSet_;
    context.environment = &sourceViews_.Environment();
    // searchCommands_ does not exist yet; CreateSearchCommands makes it afterwards. The lambda
    // reads the member when the pane calls it, so the order does no harm.
    context.findInFiles = [this](OutputPaneView& pane) { searchCommands_->FindInFiles(&pane); };
    context.showLocation = [this](const editor::MessageLocation& location) {
        IdeView* view = ActivateFileView(location.file);
        // A file can open in a view that is no text editor, such as a memory dump; it is then
        // brought forward without moving to a line.
        if (auto* edit = view ? dynamic_cast<editor::EditView*>(view->Widget()) : nullptr)
            edit->Apply([&location](editor::CMEditView& core) { core.GoToMarkedLine(location.line, location.query); });
    };
    outputPanes_ = std::make_unique<OutputPanes>(std::move(context));
    outputPanes_->AddTo(frame_->Commands());
}

// Must follow CreateOutputPanes, because the search runner takes a reference to the panes.
void CIdeApp::CreateSearchCommands()
{
    searchHistories_.Load(IdeStatePath(ProgramFolderText()));
    findInFiles_ = std::make_unique<FindInFilesRunner>(*outputPanes_, documentSet_);
    SearchCommands::Context context;
    context.activeView = [this]() -> editor::EditView* {
        ChildFrame* child = frame_->ActiveChild();
        return child ? dynamic_cast<editor::EditView*>(child->View().Widget()) : nullptr;
    };
    // The search starts in the folder of the build target, else of the active document, else in
    // the current directory. A target of /work/demo/main.asm gives /work/demo; a new document
    // without a path falls through to the last choice.
    context.initialFolder = [this] {
        std::string path = CurrentProject().buildTarget;
        if (path.empty())
            if (ChildFrame* child = frame_->ActiveChild())
                path = child->Document().PathName();
        if (path.empty())
            return std::filesystem::current_path().string();
        return std::filesystem::path(path).parent_path().string();
    };
    context.runner = findInFiles_.get();
    searchCommands_ = std::make_unique<SearchCommands>(searchHistories_, std::move(context));
    searchCommands_->AddTo(frame_->Commands());
}

void CIdeApp::StopFindInFilesThread()
{
    // The runner is null if the start ended before the search commands were made.
    if (findInFiles_)
        findInFiles_->Stop();
}

void CIdeApp::SaveSearchHistories()
{
    if (!searchHistories_.Save(IdeStatePath(ProgramFolderText())))
        AppMessageBox("The search histories could not be written to the IDE state file.", platform::kMsgIconWarning);
}

void CIdeApp::RunAutomaticCommand(IdeDocument* document)
{
    // Nothing is counted without a document, so a run that ends by itself then exits with 1, as no
    // build took place.
    if (!document || document->Frames().empty())
        return;
    const int command = line_.autoRun == AutoRun::Lu ? static_cast<int>(ID_LU_SAVE_AND_COMPILE) : static_cast<int>(ID_ASSEMBLY);
    // The command chain starts at the document's own window, so the command reaches that file
    // whichever window is active. A command no target took counts as a failed build.
    const std::vector<CommandTarget*> chain = frame_->ChainFrom(document->Frames().front());
    NoteUnattendedBuild(DispatchCommand(chain, command));
}

bool CIdeApp::AssembleCommandLineFile()
{
    // Only assembly sources are taken here. Any other extension shows the message and makes
    // InitInstance fail.
    if (!HasExtension(*line_.file, {".ASM"})) {
        AppMessageBox("The filename can't be accessed !!!");
        return false;
    }
    CurrentProject().buildTarget = CIdeDocManager::FullPath(*line_.file);
    build_->AssembleWithChecksumPass(true);
    // The debugger is started only for a successful build; a failed one still returns true and
    // leaves the IDE open with its results.
    if (line_.mode == RunMode::AssembleAndRun && build_->flags.buildOk)
        debugger_->StartCommandThread(6);
    return true;
}

// A build counts as failed if its command did not run or the build flags do not report success.
// After three builds with one failure the counts are 3 and 1, and ExitInstance returns 1.
void CIdeApp::NoteUnattendedBuild(bool ran)
{
    ++unattendedBuilds_;
    if (!ran || !build_->flags.buildOk)
        ++failedBuilds_;
}

// Opens, builds and closes the listed sources one after another. A list that cannot be read ends
// the test without a count, which also leads to exit code 1 in a run that ends by itself.
void CIdeApp::RunBatchTest(const std::string& listFile)
{
    const std::optional<std::string> list = ReadWholeFile(platform::ResolveUserPath(listFile).string());
    if (!list)
        return;
    // Names in the list are taken relative to the list's folder.
    const std::filesystem::path base = std::filesystem::absolute(platform::ResolveUserPath(listFile)).parent_path();
    for (const std::string& name : ReadBatchTestList(*list)) {
        const std::string path = std::filesystem::absolute(platform::ResolveUserPath(name, base)).string();
        // Names without a file, and files that do not open, are passed over and do not count as
        // failed builds.
        if (!FileExists(path))
            continue;
        CurrentProject().buildTarget = path;
        IdeDocument* document = OpenDocumentFile(path);
        if (!document)
            continue;
        if (!IsWindowless(line_))
            frame_->showMaximized();
        build_->StartAssembly(true, false, false);
        NoteUnattendedBuild(true);
        // The condition is never met, so this handles events for the full 10 milliseconds and lets
        // the windows catch up between builds.
        WaitProcessingEvents([] { return false; }, std::chrono::milliseconds(10));
        // Closing the document before the next one keeps windows from piling up over a long list.
        document->OnCloseDocument();
    }
}

int CIdeApp::ExitInstance()
{
    errorViewTemplate_.reset();
    // The program folder is empty when the start failed before finding it, and then there is no
    // place to write the list to.
    if (!platform::ProgramFolder().empty() && RecentFileList()) {
        platform::IniFile ideState(IdeStatePath(ProgramFolderText()));
        WriteAndDeleteRecentFileList(ideState);
    }
    if (EndsByItself(line_))
        return unattendedBuilds_ > 0 && failedBuilds_ == 0 ? 0 : 1;
    return 0;
}

// Refreshes what the frame shows, once per wake of the event loop. It can run before the frame is
// made or after it is gone, hence the first test.
void CIdeApp::OnIdle()
{
    if (!frame_)
        return;
    StatusPanes& panes = frame_->Panes();
    panes.SetText(StatusPanes::kTargetMode,
                  QString::fromUtf8(TargetModeText(debugger_->IceLinkActive(), debugger_->CommLinkActive(),
                                                   debugger_->SessionActive())
                                        .data()));
    // A run state without a text of its own leaves the pane's last text standing.
    if (std::optional<std::string_view> text = RunStateText(RunState()))
        panes.SetText(StatusPanes::kRunState, QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())));
    ChildFrame* child = frame_->ActiveChild();
    // The encoding belongs to source documents; with another window active, or none, the pane is
    // emptied.
    auto* source = child ? dynamic_cast<EditorDocument*>(&child->Document()) : nullptr;
    const std::string_view encoding = source ? editor::EncodingName(source->Edit().Encoding()) : std::string_view();
    panes.SetText(StatusPanes::kEncoding, QString::fromUtf8(encoding.data(), static_cast<qsizetype>(encoding.size())));
    const TitleTipSchedule::Step tip = tipSchedule_.OnIdle(TitleTipSchedule::Clock::now());
    if (tip.show && titleTip_) {
        // The timer's function is empty because the wake alone is enough: it leads to another idle
        // pass. The extra 50 milliseconds make that pass come after the show time has run out, so
        // the schedule can ask for the tip to be hidden.
        titleTip_->ShowTitleTip(QString::fromStdString(*tip.show));
        // Nothing else may wake the loop: a timer makes sure a pass comes.
        QTimer::singleShot(TitleTipSchedule::kShowTime + std::chrono::milliseconds(50), this, [] {});
    }
    if (tip.hide && titleTip_)
        titleTip_->HideTitleTip();

    frame_->Registry().UpdateAll();
    panes.SetOverwrite(sourceViews_.Environment().overwrite);
    frame_->UpdateMainTitle();
}

void CIdeApp::PostTitleTip(std::string text) { tipSchedule_.Post(std::move(text)); }

// Opening a file also chooses the build mode: intro.lu turns Lu mode on and becomes the Lu source,
// while main.asm turns it off and leaves the last Lu source recorded. ActivateFileView comes
// through here too, so jumping to a message's location can switch the mode. build_ is null until
// InitInstance has made it.
IdeDocument* CIdeApp::OpenDocumentFile(const std::string& path)
{
    FrameNotifyChannel().Post(IdeNotification{IDN_DOCUMENT_OPENED, 0, 0, {}});
    const bool lu = HasExtension(path, {".LU"});
    if (build_) {
        build_->flags.luMode = lu;
        if (lu)
            build_->flags.luSource = CIdeDocManager::FullPath(path);
    }
    return docManager_->OpenDocumentFile(path);
}

IdeDocument* CIdeApp::OpenFileWithTemplate(const std::string& path, std::string_view extension)
{
    // The template is chosen by the extension asked for, not by the path's own, so a file can be
    // shown in a form other than its usual one. An open document is reused only if it belongs to
    // that template. Unlike OpenDocumentFile, this leaves the Lu mode unchanged. Null means no
    // template has the extension.
    for (const auto& docTemplate : docManager_->Templates()) {
        if (!platform::EqualsNoCase(docTemplate->Strings().filterExt, extension))
            continue;
        const std::string full = CIdeDocManager::FullPath(path);
        if (IdeDocument* open = docTemplate->FindDocument(full)) {
            docManager_->ActivateDocument(*open);
            frame_->activateWindow();
            return open;
        }
        return docManager_->OpenDocumentFile(*docTemplate, full);
    }
    return nullptr;
}

void CIdeApp::AddToRecentFileList(const std::string& path)
{
    if (CIdeRecentFileList* list = RecentFileList())
        list->Add(path);
}

std::vector<QString> CIdeApp::RecentFileTexts() const
{
    std::vector<QString> texts;
    if (const CIdeRecentFileList* list = RecentFileList()) {
        // Stopping at the first empty entry, instead of skipping it, keeps text number i in step
        // with command ID_FILE_MRU_FILE1 + i.
        for (int i = 0; i < list->GetSize() && !(*list)[i].empty(); ++i)
            texts.push_back(QString::fromStdString(AbbreviatePath((*list)[i], kRecentDisplayLength)));
    }
    return texts;
}

IdeView* CIdeApp::ActivateFileView(std::string_view path)
{
    IdeDocument* document = OpenDocumentFile(std::string(path));
    if (!document || document->Frames().empty())
        return nullptr;
    docManager_->ActivateDocument(*document);
    // A document can have several windows; the view of its first one is returned.
    return &document->Frames().front()->View();
}

void CIdeApp::GotoFileLine(std::string_view path, int line)
{
    // A line of -1 means no position, and the file is not even opened. For other lines a file in a
    // non-assembly view is brought forward but its caret is not moved.
    if (line == -1)
        return;
    if (IdeView* view = ActivateFileView(path); view && view->IsAsmView())
        view->GoToLine(line);
}

std::optional<SourceContext> CIdeApp::SourceDisplayContext()
{
    if (!assembler_)
        return std::nullopt;
    return SourceContext{assembler_->State().sourceFiles,
                         [this](std::uint32_t asmLine, debugger::LuLineEntry& entry) {
                             return luInfo_.SourceOfAsmLine(asmLine, entry);
                         },
                         *this};
}

bool CIdeApp::BuildRunning() const { return build_ && build_->flags.running; }

void CIdeApp::StopBuild()
{
    // Only asks the build to stop, so BuildRunning can stay true for a while. Without progress
    // windows there is no relay and the call does nothing.
    if (progressRelay_)
        progressRelay_->RequestStop();
}

bool CIdeApp::LuMode() const { return build_ && build_->flags.luMode; }

bool CIdeApp::SaveAllModified()
{
    // Without a window nobody can answer: the exit order alone stops a run,
    // and gives up on it after its time limit.
    if (IsWindowless(line_))
        return true;
    // The qualifier is needed: a plain SaveAllModified would name this method, which takes no
    // argument.
    return shell::SaveAllModified(*this);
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
    // Set before the callback runs. InitInstance tests it after steps that can handle events, so
    // that it does not go on with a closed frame.
    closed_ = true;
    if (frameClosed_)
        frameClosed_();
}

void CIdeApp::RequestClose()
{
    // The close is queued, so the caller finishes its work before the window goes. Nothing is
    // queued once closing has begun.
    if (frame_ && !frame_->ClosingBegun())
        QMetaObject::invokeMethod(frame_.get(), &QWidget::close, Qt::QueuedConnection);
}

// Called from the constructor, before the frame and the document manager exist; the handlers look
// those members up when a command arrives.
void CIdeApp::RegisterAppCommands()
{
    commands_.Add(ID_APP_ABOUT, [this] {
        CAboutDlg about(frame_.get());
        about.exec();
    });
    commands_.Add(ID_APP_EXIT, [this] { frame_->close(); });
    commands_.Add(ID_FILE_NEW, [this] { OnFileNew(); });
    commands_.Add(ID_FILE_OPEN, [this] { OnFileOpen(); });
    // One handler serves the whole range of recent-file commands, and the distance from the first
    // id is the list index. The second function enables an id only while its entry exists and is
    // not empty.
    commands_.Add(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](int id) { OnOpenRecentFile(id - ID_FILE_MRU_FILE1); },
                  [](int id) {
                      const CIdeRecentFileList* list = RecentFileList();
                      const int index = id - ID_FILE_MRU_FILE1;
                      return CommandState{list && index < list->GetSize() && !(*list)[index].empty(), false};
                  });
}

void CIdeApp::OnFileNew()
{
    std::vector<DocTemplate*> choices;
    QStringList names;
    for (const auto& docTemplate : docManager_->Templates()) {
        if (!docTemplate->Strings().fileNewName.empty()) {
            choices.push_back(docTemplate.get());
            names << QString::fromStdString(docTemplate->Strings().fileNewName);
        }
    }
    if (choices.empty())
        return;
    DocTemplate* chosen = choices.front();
    // With a single template there is nothing to choose and the dialog is left out.
    if (choices.size() > 1) {
        QInputDialog dialog(frame_.get());
        dialog.setWindowTitle(QStringLiteral("New"));
        dialog.setLabelText(QStringLiteral("&New"));
        dialog.setComboBoxItems(names);
        dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // `names` and `choices` were filled together, so a position in one fits the other. A text
        // that is not found gives -1, which is raised to 0 and takes the first template.
        chosen = choices[static_cast<size_t>(std::max<qsizetype>(0, names.indexOf(dialog.textValue())))];
    }
    docManager_->OpenDocumentFile(*chosen, std::string());
}

void CIdeApp::OnFileOpen()
{
    std::string name;
    if (docManager_->DoPromptFileName(name, true, nullptr))
        OpenDocumentFile(name);
}

void CIdeApp::OnOpenRecentFile(int index)
{
    CIdeRecentFileList* list = RecentFileList();
    if (!list || index >= list->GetSize())
        return;
    // The path is copied before the open, because opening can change the list through
    // AddToRecentFileList. An entry whose file does not open is removed.
    const std::string path = (*list)[index];
    if (!OpenDocumentFile(path))
        list->Remove(index);
}

void CIdeApp::ReopenLastProject()
{
    if (noProjectState_)
        return;
    // No project is reopened at start-up: the layout without a project.
    CurrentProject().projectOpen = false;
    frame_->Bars().SwitchLayout(kNoProjectLayout);
}

// All that is made here is the title tip; until then titleTip_ is null, which OnIdle checks.
void CIdeApp::PrepareAssemblerTables() { titleTip_ = std::make_unique<CTitleTip>(*frame_); }

bool CIdeApp::DebuggerBusy() { return debugger_->Busy(); }

void CIdeApp::BreakRun() { debugger_->BreakRun(); }

void CIdeApp::WaitWhileBusy(std::chrono::milliseconds limit)
{
    // Events are handled during the wait, so the windows keep responding. It ends when the
    // debugger is idle or the limit has passed, so the caller cannot take the run as stopped.
    WaitProcessingEvents([this] { return !debugger_->Busy(); }, limit);
}

bool CIdeApp::SaveAllDocuments() { return docManager_->SaveAllModified(); }

} // namespace shell

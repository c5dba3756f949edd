// CIdeApp: the application object of the windowed program. It assembles
// the parts: the document templates, the main frame, the Output bar, the
// assembler and the build commands; opens the file of the command line,
// loads the settings and runs the automatic command or the assembly and
// run the command line asks for (the runs without a window are not its
// own); afterwards it keeps the status panes current on idle, opens documents
// and the recent files, and decides whether the program may close. The
// parts reach it through the narrow hosts it implements.
#pragma once

#include "ide/app/frame_project_prompts.h"
#include "ide/debugging/debug_shell_host.h"
#include "ide/documents/doc_manager.h"
#include "ide/documents/frame_documents.h"
#include "ide/documents/frame_documents_host.h"
#include "ide/documents/ide_view.h"
#include "ide/frame/frame_host.h"
#include "ide/source_windows/source_views.h"
#include "ide/source_windows/source_window_host.h"
#include "ide/tools/tool_commands_host.h"

#include "app/command_line.h"
#include "audio_tools/audio_tool_commands.h"
#include "build_commands/build_hosts.h"
#include "commands/command_target.h"
#include "dialogs/editor_dialogs.h"
#include "editor/document_set.h"
#include "editor/search_history.h"
#include "ide_core/exit_questions.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "ide_core/source_display.h"
#include "ide_core/title_tip_schedule.h"
#include "lu_build/lu_build_translator.h"
#include "lu_debug_info/lu_debug_info.h"
#include "settings/ide_settings_load.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shell {

class AssemblerSession;
class BuildCommands;
class BuildProgressRelay;
class CBuildProgressDlg;
class CProgressDlg;
class FrameToolCommands;
class WorkerBuildRunner;
class CMainFrame;
class CTitleTip;
class FrameOutput;

class BuildSourceLines;
class ProgramBreakpoints;

class CIdeApp : public QObject,
                public CommandTarget,
                public RunParts,
                public FrameHost,
                public SourceWindowHost,
                public ToolCommandsHost,
                public FrameDocumentsHost,
                public SettingsStartupHost,
                public DebugShellHost,
                private ExitHost {
public:
    // Without a debugger, the program's own over the debugger engine.
    explicit CIdeApp(CommandLine line, std::unique_ptr<IdeDebugger> debugger = nullptr);
    ~CIdeApp() override;

    // False ends the program (the reason was shown). The window is shown
    // before anything slow: the library checks (vawen bound, the library
    // dates), then the file of the command line, the automatic command and
    // the command line's assembly follow from the event loop once the
    // window was painted.
    bool InitInstance();
    // Until that rest ran; whether it ended the program (the reason was shown).
    bool StartUpPending() const { return startUp_ == StartUp::Pending; }
    bool StartUpFailed() const { return startUp_ == StartUp::Failed; }
    // After the event loop: writes the recent files; answers the exit status.
    int ExitInstance();
    // One idle pass: status panes 2 and 3, the title tip, then every
    // command's state and the overwrite indicator.
    void OnIdle();

    IdeDocument* OpenDocumentFile(const std::string& path) override;
    void AddToRecentFileList(const std::string& path);
    // Opens (or finds) the file, brings its first window up and focuses its view.
    IdeView* ActivateFileView(std::string_view path) override;
    // Unless the line is -1: the file's view, and its line for an assembly view.
    void GotoFileLine(std::string_view path, int line);
    // The next idle pass shows the text in the title tip.
    void PostTitleTip(std::string text) override;
    void ArmTitleTipHide() override;
    bool SaveAllModified() override;
    void CloseAllDocumentWindows() override;
    // The recent-file menu entries' texts.
    std::vector<QString> RecentFileTexts() const override;

    CMainFrame* MainFrame() const override { return frame_.get(); }
    CIdeDocManager& DocManager() const override { return *docManager_; }
    editor::DocumentSet& EditorDocumentSet() { return documentSet_; }
    // Template 204, held apart from the document manager; the error view
    // gives it its document and view.
    DocTemplate& ErrorViewTemplate() const { return *errorViewTemplate_; }
    IdeDebugger& Debugger() const override { return *debugger_; }
    BuildCommands* Build() const override { return build_.get(); }
    // The worker owns the assembler's state while a build runs.
    AssemblerSession* Assembler() const override { return BuildRunning() ? nullptr : assembler_.get(); }
    // The build-progress window; null in a run without windows.
    CBuildProgressDlg* BuildProgress() const { return buildProgress_; }
    CProgressDlg* Progress() const { return progress_; }
    // The worker's progress and Stop request; null in a run without windows.
    BuildProgressRelay* ProgressRelay() const { return progressRelay_.get(); }
    // Asks a build on its worker to stop between two statements.
    void StopBuild() override;
    debugger::LuDebugInfo& LuInfo() override { return luInfo_; }
    ProgramBreakpoints& Breakpoints() const { return *breakpoints_; }
    CTitleTip* TitleTip() const override { return titleTip_.get(); }
    SourceViews& Views() { return sourceViews_; }
    // The Output bar's panes; null before the frame is made.
    OutputPanes* Output() const override;
    // The search histories of the run, in the IDE state file.
    editor::SearchHistories& SearchHistories();
    void SaveSearchHistories() override;
    void StopFindInFilesThread() override;
    // The source files of the last build, the Lu look-up and the views.
    std::optional<SourceContext> SourceDisplayContext() override;

    // The frame closed; `handler` (the event loop's end) runs then.
    void OnFrameClosed() override;
    // True once the frame has closed (also before the event loop ran: a
    // termination signal during a start-up message).
    bool FrameClosed() const { return closed_; }
    void SetFrameClosedHandler(std::function<void()> handler) { frameClosed_ = std::move(handler); }
    // A close request from outside (the debugger's command sequence).
    void RequestClose() override;
    // SIGTERM or SIGINT: a close that asks only the save questions; during
    // the user's close, that close goes on as the signal's.
    void OnTerminationSignal();

    // CommandTarget
    bool OnCommand(int id) override { return commands_.OnCommand(id); }
    std::optional<CommandState> UpdateCommand(int id) override { return commands_.UpdateCommand(id); }

    // SettingsStartupHost
    void ReopenLastProject() override;
    void PrepareAssemblerTables() override;

private:
    // FrameHost
    void ReturnKeyboardToWaitingBuild() override;
    CommandTarget& ApplicationCommands() override { return *this; }

    // SourceWindowHost
    void ShowCaretPosition(int column, int line) override;
    void RunFrameCommand(int id) override;
    QMenu* MakePopup(const MenuEntry& popup) override;
    void AddWatchExpression(std::string_view name) override;
    // and DebugShellHost
    void CheckDocumentsChangedOutside() override;
    void RepaintSourceViews() override { documentSet_.RedrawAllEditViews(); }

    // ToolCommandsHost
    QWidget* MainWindow() const override;
    bool AssemblyView() const override;
    editor::DebuggerServices& ViewDebuggerServices() override { return sourceViews_.Services(); }

    // FrameDocumentsHost
    ChildFrame* ActiveChild() const override;

    // ExitHost
    bool DebuggerBusy() override;
    void BreakRun() override;
    void WaitWhileBusy(std::chrono::milliseconds limit) override;
    bool SaveAllDocuments() override;
    ExitRequest CloseRequest() const override;

    void RegisterAppCommands();
    // An idle pass comes after the title tip's time.
    void WakeForTitleTipHide();
    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(int index);
    // From the event loop: vawen bound and the library dates checked, then
    // the file of the command line, its automatic command and assembly.
    void FinishStartUp(const std::filesystem::path& programFolder);
    bool OpenCommandLineFile();
    // Step 15: the opened document's view receives the automatic command.
    void RunAutomaticCommand(IdeDocument* document);
    // Step 18: "r" assembles the file of the command line.
    bool AssembleCommandLineFile();

    CommandLine line_;
    std::unique_ptr<IdeDebugger> debugger_;
    EditorDialogs editorDialogs_;
    editor::DocumentSet documentSet_;
    FrameDocuments frameDocuments_{documentSet_, *this};
    AudioToolCommands audioTools_{frameDocuments_};
    std::unique_ptr<BuildSourceLines> sourceLines_;
    debugger::LuDebugInfo luInfo_;
    SourceViews sourceViews_{*this, *this, luInfo_};
    LuBuildTranslator luTranslator_;
    FrameProjectPrompts projectPrompts_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CIdeDocManager> docManager_;
    std::unique_ptr<DocTemplate> errorViewTemplate_;
    // Before the assembler, whose sink writes to them, and after the frame
    // that owns their windows.
    std::unique_ptr<FrameOutput> output_;
    std::unique_ptr<AssemblerSession> assembler_;
    // After the assembler and the documents, whose breakpoint table it is.
    std::unique_ptr<ProgramBreakpoints> breakpoints_;
    CBuildProgressDlg* buildProgress_ = nullptr; // the frame owns it
    CProgressDlg* progress_ = nullptr;           // the frame owns it
    std::unique_ptr<BuildProgressRelay> progressRelay_;
    std::unique_ptr<WorkerBuildRunner> buildRunner_;
    std::unique_ptr<FrameToolCommands> toolCommands_;
    std::unique_ptr<BuildCommands> build_;
    std::unique_ptr<IdeSettings> settings_;
    std::unique_ptr<CTitleTip> titleTip_;
    CommandMap commands_;
    TitleTipSchedule tipSchedule_;
    std::function<void()> frameClosed_;
    bool closed_ = false;
    bool terminating_ = false; // until a save question cancels the close
    // The questions that the close under way asks now.
    enum class CloseQuestions { kNone, kDebugger, kSave } closeQuestions_ = CloseQuestions::kNone;
    bool idlePending_ = true;
    enum class StartUp { Pending, Done, Failed } startUp_ = StartUp::Pending;
};

} // namespace shell

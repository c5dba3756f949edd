// The windowed program in a test: a private program folder (the device
// settings, the companion libraries of the build), the application started
// on a command line, messages recorded, and helpers that drive it as a user
// would.
#pragma once

#include "testsupport/test_folders.h"
#include "ide/app/ide_app.h"
#include "ide/documents/child_frame.h"
#include "ide/documents/ide_document.h"
#include "ide/frame/gui_wait.h"
#include "ide/frame/main_frame.h"
#include "ide/menus/menu_builder.h"

#include "commands/command_ids.h"
#include "dialogs/file_prompts.h"
#include "editor/typing_guard.h"
#include "ide_core/run_state.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"
#include "project/project_lists.h"
#include "testsupport/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace shell::testing {

namespace fs = std::filesystem;

// A debugger whose busy flag the test sets; BreakRun stops it after the
// given number of attempts (never with -1).
class ScriptedDebugger : public IdeDebugger {
public:
    bool Busy() override { return busy; }
    void BreakRun() override
    {
        ++breaks;
        if (stopsAfter >= 0 && breaks >= stopsAfter)
            busy = false;
    }
    bool LcdAndSoundStopped() override { return threadsStop; }
    bool busy = false;
    bool threadsStop = true;
    int stopsAfter = -1;
    int breaks = 0;
};

// Puts a presenter in for a test and the previous one back.
struct ScopedPresenter {
    explicit ScopedPresenter(std::shared_ptr<platform::MessagePresenter> presenter)
        : previous(platform::SetMessagePresenter(std::move(presenter)))
    {
    }
    ~ScopedPresenter() { platform::SetMessagePresenter(previous); }
    std::shared_ptr<platform::MessagePresenter> previous;
};

// The program folder has one path for the whole test program, as it has for
// the running program: the companion libraries take theirs from the path
// they were first loaded by and keep it for the rest of the process.
inline fs::path TestProgramFolderPath()
{
    static const platform::TemporaryFolder tests;
    return tests / "program";
}

class IdeTest : public ::testing::Test {
protected:
    IdeTest() : programFolder(TestProgramFolderPath()), previousFolder_(platform::ProgramFolder())
    {
        const fs::path built = testsupport::kProgramDir;
        for (const char* name : {"VARLO40K.INI", "TQ40K.SYM", "TQ40K.H", "SPHTST.OK"})
            fs::copy_file(built / name, programFolder / name);
        fs::create_directory_symlink(built / "DLL", programFolder / "DLL");
        platform::SetProgramFolder(programFolder.Path());
        CurrentProject() = ProjectLists{};
    }

    // The run-state word and the typing guard are the process's: the next
    // test starts without a session's.
    ~IdeTest() override
    {
        // Answers still waiting for their dialog end with the test that armed them.
        for (QObject* answer : dialogAnswers_.children())
            delete answer;
        Stop();
        SetRunState(0);
        editor::ProgramTypingGuard() = editor::TypingGuard();
        platform::SetProgramFolder(previousFolder_);
    }

    // Starts the application; InitInstance must succeed.
    CIdeApp& Start(CommandLine line = {}, std::unique_ptr<IdeDebugger> debugger = nullptr)
    {
        EXPECT_TRUE(TryStart(std::move(line), std::move(debugger)));
        return *app_;
    }
    // Answers whether the start succeeded: InitInstance, then the rest of
    // the start from the event loop.
    bool TryStart(CommandLine line = {}, std::unique_ptr<IdeDebugger> debugger = nullptr)
    {
        if (!StartBeforeEventLoop(std::move(line), std::move(debugger)))
            return false;
        EXPECT_TRUE(RunUntil([this] { return !app_->StartUpPending(); }));
        if (app_->StartUpFailed())
            return false;
        app_->OnIdle(); // the pass the event loop makes once the start is done
        return true;
    }

    // Only the part of the start before the event loop: InitInstance.
    bool StartBeforeEventLoop(CommandLine line = {}, std::unique_ptr<IdeDebugger> debugger = nullptr)
    {
        app_ = std::make_unique<CIdeApp>(std::move(line), std::move(debugger));
        app_->SetFrameClosedHandler([this] { ++framesClosed; });
        if (beforeInit)
            beforeInit(*app_);
        return app_->InitInstance();
    }

    // Closes the frame through its exit order and ends the application.
    void Stop()
    {
        if (!app_)
            return;
        if (!app_->MainFrame()->ClosingBegun())
            app_->MainFrame()->close();
        app_->ExitInstance();
        app_.reset();
    }

    CIdeApp& App() { return *app_; }
    CMainFrame& Frame() { return *app_->MainFrame(); }
    QMdiArea& Client() { return Frame().Client(); }
    ChildFrame* Active() { return Frame().ActiveChild(); }
    QAction* Action(int id) { return Frame().Registry().Action(id); }

    // A file in the test's source folder.
    std::string Source(const std::string& name, const std::string& text = "; source\r\n")
    {
        sourceFolder.Write(name, text);
        return (sourceFolder / name).string();
    }

    // The demo and its voice, as the sample folder holds them; the demo's path.
    std::string DemoCopy()
    {
        const fs::path samples = fs::path(testsupport::kSourceDir) / "samples";
        fs::create_directories(sourceFolder / "demo");
        fs::create_directories(sourceFolder / "lu");
        fs::copy_file(samples / "demo" / "demo.asm", sourceFolder / "demo" / "demo.asm");
        fs::copy_file(samples / "lu" / "HELLO.WAV", sourceFolder / "lu" / "HELLO.WAV");
        return (sourceFolder / "demo" / "demo.asm").string();
    }
    // The sample project of two modules and its voice, as the sample folder
    // holds them; the project file's path.
    std::string SampleProjectCopy()
    {
        const fs::path samples = fs::path(testsupport::kSourceDir) / "samples";
        const fs::path folder = sourceFolder / "project";
        fs::create_directories(folder);
        fs::create_directories(sourceFolder / "lu");
        for (const char* name : {"greeting.PRJ", "main.asm", "voice.asm"})
            fs::copy_file(samples / "project" / name, folder / name);
        fs::copy_file(samples / "lu" / "HELLO.WAV", sourceFolder / "lu" / "HELLO.WAV");
        return (folder / "greeting.PRJ").string();
    }

    static std::string ReadText(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs the event loop (idle passes included) until `done`, at most 5 s.
    static bool RunUntil(const std::function<bool()>& done)
    {
        return WaitProcessingEvents(done, std::chrono::seconds(60));
    }

    // Open Project from its File menu entry, the file prompt answered with `project`.
    void OpenProject(const std::string& project) { TriggerWithFileAnswer(ID_OPEN_PROJECT, project); }
    // File > Open, the file prompt answered with `path`.
    void OpenFile(const std::string& path) { TriggerWithFileAnswer(ID_FILE_OPEN, path); }
    // The command of `id`, its file prompt answered with `path`.
    void TriggerWithFileAnswer(int id, const std::string& path)
    {
        FileDialogRunner previous =
            SetFileDialogRunner([path](const FileDialogRequest&) { return std::optional<std::string>(path); });
        Frame().Registry().UpdateAll();
        ASSERT_NE(Action(id), nullptr);
        Action(id)->trigger();
        SetFileDialogRunner(previous);
    }

    // The titles of the menu bar's pop-ups.
    QStringList MenuTitles()
    {
        QStringList titles;
        for (QAction* action : Frame().menuBar()->actions())
            titles << action->text();
        return titles;
    }

    // The texts of a pop-up's entries as it shows them ("" for a separator),
    // after its opening ran.
    QStringList OpenedMenu(const QString& title)
    {
        QMenu* menu = Frame().Menus().Popup(title);
        if (!menu)
            return {};
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QString() : action->text());
        return texts;
    }

    // Opens the pop-up as a user does, then runs its entry with `text`;
    // false when the entry is not there or disabled.
    bool RunMenuEntry(const QString& popup, const QString& text)
    {
        if (!OpenedMenu(popup).contains(text))
            return false;
        for (QAction* action : Frame().Menus().Popup(popup)->actions()) {
            if (action->text() == text && action->isEnabled()) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

    // Answers the next modal dialog of type T when it is up. A dialog still
    // up two seconds later is rejected, so that a failing test cannot hang;
    // one that never came is waited for no longer than the test.
    template <typename T> void WhenDialogShows(std::function<void(T&)> answer)
    {
        auto* poll = new QTimer(&dialogAnswers_);
        poll->setInterval(10);
        auto answered = std::make_shared<QPointer<QWidget>>();
        auto ticks = std::make_shared<int>(-1); // -1 until the dialog was answered
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, answered, ticks] {
            QWidget* modal = QApplication::activeModalWidget();
            if (*ticks < 0) {
                if (auto* dialog = qobject_cast<T*>(modal)) {
                    *answered = dialog;
                    *ticks = 0;
                    answer(*dialog);
                }
                return;
            }
            if (modal && modal == answered->data() && ++*ticks > 200) {
                ADD_FAILURE() << "the dialog stayed up";
                QMetaObject::invokeMethod(modal, "reject");
            }
            if (!modal || modal != answered->data()) {
                poll->stop();
                poll->deleteLater();
            }
        });
        poll->start();
    }

    // Runs between the application's construction and its start-up: where
    // a test puts in the stand-in of a device.
    std::function<void(CIdeApp&)> beforeInit;
    platform::TemporaryFolder programFolder;
    platform::TemporaryFolder sourceFolder;
    platform::ScopedRecordingPresenter messages;
    int framesClosed = 0;

private:
    fs::path previousFolder_;
    QObject dialogAnswers_; // the timers of WhenDialogShows
    std::unique_ptr<CIdeApp> app_;
};

} // namespace shell::testing

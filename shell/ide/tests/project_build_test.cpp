// A project as a new user makes one: File > New Project..., a second module
// through the File view, F7, and its image against that of the joined
// source; the optimization chosen from the menu, and the demo built and
// debugged as an optimized project; the bundled sample project of two
// modules built and stepped from one module into the other; and a build the
// user stops.
#include "ice_demo_test.h"

#include "ide/app/run_ide.h"
#include "ide/bars/frame_workspace.h"
#include "ide/build_ui/build_progress_dialog.h"
#include "ide/output/output_panes.h"
#include "ide/output/output_pane_view.h"

#include "file_view.h"
#include "tree_outline.h"

#include "app/assembler_session.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "dialogs/file_prompts.h"
#include "editor/cmedit_view.h"
#include "editor/colour_classes.h"
#include "pelcon_sim_session.h"
#include "testsupport/first_difference.h"

#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <fstream>
#include <sstream>

namespace shell::testing {
namespace {

// Two modules; the second makes its routine public.
constexpr const char* kMain = "TQ40K12S\r\nPROGRAM\r\nStart:\r\n        JMP     Start\r\n";
constexpr const char* kSub = "TQ40K12S\r\nPROGRAM\r\n        PUBLIC  Beep\r\nBeep:\r\n        RET\r\n";

class ProjectBuildTest : public IceDemoTest {
protected:
    OutputPaneView& BuildPane() { return *App().Output()->BuildPane(); }
    std::vector<std::string> PaneLines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < BuildPane().LineCount(); ++i)
            lines.push_back(BuildPane().LineText(i));
        return lines;
    }

    // The IDE started with the optimization on, and File > New Project made
    // for `main`.
    void StartOptimizedProjectOf(const std::string& main)
    {
        std::ofstream(programFolder.Path() / "VARLO40K.IN2", std::ios::binary) << "[INI]\r\nOPTIMIZATION=YES\r\n";
        Start();
        Frame().Registry().UpdateAll();
        WithFileAnswer(main, [this] { Action(ID_NEW_PROJECT)->trigger(); });
    }

    // Runs the command with every file dialog answered by `path`.
    void WithFileAnswer(const std::string& path, const std::function<void()>& command)
    {
        FileDialogRunner previous = SetFileDialogRunner([this, path](const FileDialogRequest& request) {
            titles.push_back(request.title);
            return std::optional<std::string>(path);
        });
        command();
        SetFileDialogRunner(previous);
    }

    // F7 as the user presses it, in the active frame.
    void PressF7()
    {
        Frame().Registry().UpdateAll();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Frame(), Qt::Key_F7);
    }

    // The File view's "Add Files to Project..." on its "Source Files" folder.
    void AddFileToProject(const std::string& path)
    {
        File_View& files = Frame().Workspace().Files();
        QTreeWidgetItem* sourceFiles = files.topLevelItem(0)->child(0);
        ASSERT_NE(sourceFiles, nullptr);
        QMenu* menu = files.CreateContextMenu(sourceFiles);
        QAction* add = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == "Add Files to Project...")
                add = action;
        ASSERT_NE(add, nullptr);
        WithFileAnswer(path, [add] { add->trigger(); });
        menu->close();
    }

    // The Build pane's line that says how much program the build placed.
    std::string UsedProgramSize()
    {
        for (const std::string& line : PaneLines())
            if (line.rfind("Used Program Size", 0) == 0)
                return line;
        return {};
    }

    // The titles of the file dialogs asked, in order.
    std::vector<std::string> titles;
};

TEST_F(ProjectBuildTest, F7BuildsTheModulesOfANewProjectAndLinksThem)
{
    const std::string main = Source("main.asm", kMain);
    const std::string sub = Source("sub.asm", kSub);
    Start();
    Frame().Registry().UpdateAll();
    WithFileAnswer(main, [this] { Action(ID_NEW_PROJECT)->trigger(); });
    ASSERT_TRUE(CurrentProject().projectOpen);
    EXPECT_EQ(titles, std::vector<std::string>{"New Project"}) << "the dialog names what it does";
    AddFileToProject(sub);

    PressF7();
    const std::vector<std::string> lines = PaneLines();
    EXPECT_TRUE(fs::exists(sourceFolder / "main.BIN")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(fs::exists(sourceFolder / "OBJ" / "main.LIB"));
    EXPECT_TRUE(fs::exists(sourceFolder / "OBJ" / "sub.LIB"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Link ..."), lines.end()) << ::testing::PrintToString(lines);
    const std::string prj = (sourceFolder / "main.PRJ").string();
    EXPECT_NE(std::find(lines.begin(), lines.end(), prj + " - 0 error(s), 0 warning(s)"), lines.end());
    for (QMdiSubWindow* window : Client().subWindowList())
        EXPECT_NE(window->windowTitle(), "main.PRJ");
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// Debug > Disable/Enable Optimizations: the next build writes the modules
// with the chosen option word (the module file's second word), without a
// restart.
TEST_F(ProjectBuildTest, TheOptimizationChosenFromTheMenuTakesTheNextBuild)
{
    const std::string main = Source("main.asm", kMain);
    StartOptimizedProjectOf(main);
    ASSERT_TRUE(CurrentProject().projectOpen);
    const auto optionWord = [this] {
        const std::string module = ReadText(sourceFolder / "OBJ" / "main.LIB");
        return module.size() < 8 ? -1 : static_cast<unsigned char>(module[4]);
    };

    Frame().Registry().UpdateAll();
    Action(ID_OPTIMIZATION_DISABLE)->trigger();
    PressF7();
    EXPECT_EQ(optionWord(), 0);

    Frame().Registry().UpdateAll();
    Action(ID_OPTIMIZATION_ENABLE)->trigger();
    Frame().Registry().UpdateAll();
    Action(ID_REBUILD_ALL)->trigger();
    EXPECT_EQ(optionWord(), 1);
}

// Without the optimization each module is assembled where the one before it
// ends: F7 on the project of two modules writes the image that F7 writes for
// one source holding both, at the first F7 and after an edit of the second
// module, which alone is then assembled again.
TEST_F(ProjectBuildTest, AnAbsoluteProjectOfTwoModulesWritesTheImageOfTheJoinedSource)
{
    const std::string main = Source("main.asm", kMain);
    const std::string sub = Source("sub.asm", kSub);
    // The second module's statements after the first's, under one head.
    const std::string joined = Source("joined.asm", std::string(kMain) + "        PUBLIC  Beep\r\nBeep:\r\n        RET\r\n");
    Start(ParseCommandLine({joined}));
    PressF7();
    const std::string absolute = ReadText(sourceFolder / "joined.BIN");
    ASSERT_FALSE(absolute.empty()) << ::testing::PrintToString(PaneLines());
    const std::string size = UsedProgramSize();
    EXPECT_EQ(size, "Used Program Size : 3");

    Frame().Registry().UpdateAll();
    WithFileAnswer(main, [this] { Action(ID_NEW_PROJECT)->trigger(); });
    ASSERT_TRUE(CurrentProject().projectOpen);
    AddFileToProject(sub);
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "F7 after an edit of the second module" : "first F7");
        if (edited)
            WithFileAnswer(sub, [this] { Action(ID_FILE_OPEN)->trigger(); });
        FocusView();
        if (edited) {
            View().Apply([](editor::CMEditView& core) { core.PlaceCaret({4, 11}); });
            QTest::keyClicks(&View(), " ; back");
            EXPECT_TRUE(Active()->Document().IsModified());
        }
        const auto moduleTime = [this](const char* name) {
            const fs::path module = sourceFolder / "OBJ" / name;
            return fs::exists(module) ? fs::last_write_time(module) : fs::file_time_type::min();
        };
        const fs::file_time_type mainModule = moduleTime("main.LIB");
        const fs::file_time_type subModule = moduleTime("sub.LIB");
        PressF7();
        EXPECT_EQ(testsupport::FirstDifference(ReadText(sourceFolder / "main.BIN"), absolute), std::string::npos)
            << ::testing::PrintToString(PaneLines()) << ::testing::PrintToString(messages->Texts());
        EXPECT_EQ(UsedProgramSize(), size);
        EXPECT_EQ(moduleTime("main.LIB") == mainModule, edited);
        EXPECT_NE(moduleTime("sub.LIB"), subModule);
    }
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// Debug > "Enable Optimizations" kept in the IDE state file: the project of
// the demo alone, as main.asm, writes the image that F7 writes for the file
// without a project, at its first F7 and at one after an edit in the same
// run, and Ctrl+F5 then stands at the demo's first statement.
TEST_F(ProjectBuildTest, AnOptimizedProjectOfTheDemoWritesItsImageAndDebugsFromTheStart)
{
    const fs::path main = fs::path(DemoCopy()).replace_filename("main.asm");
    fs::rename(fs::path(main).replace_filename("demo.asm"), main);
    const fs::path image = fs::path(main).replace_extension(".BIN");
    std::ofstream(programFolder.Path() / "VARLO40K.IN2", std::ios::binary) << "[INI]\r\nOPTIMIZATION=YES\r\n";
    testing_pelcon::PelconSimSession pelcon;
    Start(ParseCommandLine({main.string()}));

    PressF7();
    const std::string absolute = ReadText(image);
    ASSERT_FALSE(absolute.empty()) << ::testing::PrintToString(PaneLines());
    const std::string size = UsedProgramSize();
    EXPECT_EQ(size, "Used Program Size : 31");
    fs::remove(image);

    Frame().Registry().UpdateAll();
    WithFileAnswer(main.string(), [this] { Action(ID_NEW_PROJECT)->trigger(); });
    ASSERT_TRUE(CurrentProject().projectOpen);
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "F7 after an edit" : "first F7");
        FocusView();
        if (edited) {
            // Two characters more in the first comment line: the module is assembled again.
            View().Apply([](editor::CMEditView& core) { core.PlaceCaret({0, 0}); });
            QTest::keyClicks(&View(), "; ");
            EXPECT_TRUE(Active()->Document().IsModified());
        }
        PressF7();
        EXPECT_EQ(testsupport::FirstDifference(ReadText(image), absolute), std::string::npos)
            << ::testing::PrintToString(PaneLines()) << ::testing::PrintToString(messages->Texts());
        EXPECT_EQ(UsedProgramSize(), size);
    }

    Press(ID_DEBUG_RESET);
    EXPECT_TRUE(RunUntil([&] { return Idle() && Frame().Panes().Text(StatusPanes::kRunState) == "Stop" && ArrowOn(12); }))
        << Frame().Panes().Text(StatusPanes::kRunState).toStdString();
    EXPECT_EQ(App().Debugger().ProgramCounter(), 0u);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "optimized-project-reset"));
}

// The bundled sample project (samples/project) as its README paragraph uses
// it: File > Open Project, F7 in both optimization settings writes the image
// of the source that joins its modules; Ctrl+F5 stands at main.asm's call of
// Greet, and each F11 moves the source mark into voice.asm, through it and
// back into main.asm's Delay, in the window of the code record at the PC.
TEST_F(ProjectBuildTest, TheSampleProjectBuildsAsItsJoinedSourceAndStepsFromModuleToModule)
{
    const fs::path folder = fs::path(SampleProjectCopy()).parent_path();
    // The modules' statements under one head, without their PUBLIC and EXTERN lines.
    std::string joined = "TQ40K12S\n..\\lu\\HELLO.WAV\nPROGRAM\n";
    for (const char* name : {"main.asm", "voice.asm"}) {
        std::istringstream module(ReadText(folder / name));
        bool body = false;
        for (std::string line; std::getline(module, line);) {
            if (body && line.find("PUBLIC") == std::string::npos && line.find("Extern") == std::string::npos)
                joined += line + "\n";
            body = body || line == "PROGRAM";
        }
    }
    std::ofstream(folder / "joined.asm", std::ios::binary) << joined;
    testing_pelcon::PelconSimSession pelcon;
    Start();
    Frame().resize(1200, 800);
    WithFileAnswer((folder / "joined.asm").string(), [this] { Action(ID_FILE_OPEN)->trigger(); });
    FocusView();
    PressF7();
    const std::string image = ReadText(folder / "joined.BIN");
    ASSERT_FALSE(image.empty()) << ::testing::PrintToString(PaneLines());

    OpenProject((folder / "greeting.PRJ").string());
    ASSERT_TRUE(CurrentProject().projectOpen);
    const std::string summary = (folder / "greeting.PRJ").string() + " - 0 error(s), 0 warning(s)";
    for (const int option : {ID_OPTIMIZATION_DISABLE, ID_OPTIMIZATION_ENABLE}) {
        SCOPED_TRACE(option == ID_OPTIMIZATION_ENABLE ? "optimized" : "absolute");
        Frame().Registry().UpdateAll();
        Action(option)->trigger();
        fs::remove_all(folder / "OBJ");
        fs::remove(folder / "greeting.BIN");
        FocusView();
        PressF7();
        const std::vector<std::string> lines = PaneLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), summary), lines.end()) << ::testing::PrintToString(lines);
        EXPECT_EQ(testsupport::FirstDifference(ReadText(folder / "greeting.BIN"), image), std::string::npos)
            << ::testing::PrintToString(lines);
    }

    // Where the target stands: the window of the code record at the PC, its
    // line, and the source mark on that line of that window.
    const auto standsAt = [&](const char* file, int line, uint32_t pc) {
        EXPECT_EQ(StoppedLine(), line) << file;
        EXPECT_EQ(App().Debugger().ProgramCounter(), pc) << file;
        const assembler::AsmState& state = App().Assembler()->State();
        const uint16_t record = App().Assembler()->Memory().codeRecords[App().Debugger().ProgramCounter()].file;
        EXPECT_EQ(fs::path(std::string(state.sourceFiles.Path(record))).filename(), file);
        EXPECT_TRUE(RunUntil([&] {
            return Active() && fs::path(Active()->Document().PathName()).filename() == file && ArrowOn(line);
        })) << (Active() ? Active()->Document().PathName() : std::string("no window"));
    };
    FocusView();
    QTest::keySequence(&View(), QKeySequence("Ctrl+F5"));
    standsAt("main.asm", 13, 0x00);
    const struct {
        const char* file;
        int line;
        uint32_t pc;
    } steps[] = {
        {"voice.asm", 13, 0x1B}, // Greet, called from main.asm
        {"voice.asm", 14, 0x1C}, // MOV P2 #COUNT_END, of main.asm
        {"voice.asm", 15, 0x1E}, // PLAY
        {"voice.asm", 16, 0x20}, // CALL2 Delay
        {"main.asm", 29, 0x10},  // Delay
    };
    int step = 0;
    for (const auto& expected : steps) {
        SCOPED_TRACE(++step);
        FocusView();
        App().OnIdle();
        ASSERT_TRUE(Action(ID_STEP_INTO)->isEnabled());
        QTest::keyClick(&View(), Qt::Key_F11);
        standsAt(expected.file, expected.line, expected.pc);
        if (step == 1) {
            EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "sample-project-in-voice"));
        }
    }
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "sample-project-back-in-main"));
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// Output > .LST with the sample project open, in both optimization settings:
// the project build, in which the module in front is assembled again, as the
// build assembles it, and listed (it used to assemble the first module alone
// and stop at its external Greet, and the File view lost its Resource Files
// until the next build). No error, the image written, no other listing, the
// File view whole.
TEST_F(ProjectBuildTest, OutputLstInAProjectListsTheModuleInFront)
{
    const fs::path folder = fs::path(SampleProjectCopy()).parent_path();
    Start();
    OpenProject((folder / "greeting.PRJ").string());
    ASSERT_TRUE(CurrentProject().projectOpen);
    FocusView();
    PressF7();
    const std::vector<std::string> tree = Outline(Frame().Workspace().Files());
    ASSERT_NE(std::find(tree.begin(), tree.end(), "Resource Files: HELLO.WAV"), tree.end())
        << ::testing::PrintToString(tree);
    const std::string summary = (folder / "greeting.PRJ").string() + " - 0 error(s), 0 warning(s)";
    const struct {
        int option;
        const char* module;
        const char* other;
        // A listed line that takes another module's name: its address (the
        // module's own with the optimization) and its word before the link.
        const char* line;
    } cases[] = {
        {ID_OPTIMIZATION_DISABLE, "main.asm", "voice", "  000000   0010              CALL1   Greet"},
        {ID_OPTIMIZATION_DISABLE, "voice.asm", "main", "  000020   0020              CALL2   Delay"},
        {ID_OPTIMIZATION_ENABLE, "main.asm", "voice", "  000000   0010              CALL1   Greet"},
        {ID_OPTIMIZATION_ENABLE, "voice.asm", "main", "  000005   0020              CALL2   Delay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + (c.option == ID_OPTIMIZATION_ENABLE ? " optimized" : " absolute"));
        Frame().Registry().UpdateAll();
        Action(c.option)->trigger();
        for (const char* listing : {"main.LST", "voice.LST", "greeting.LST"})
            fs::remove(folder / listing);
        fs::remove(folder / "greeting.BIN");
        OpenFile((folder / c.module).string());
        ASSERT_EQ(Active()->Document().PathName(), (folder / c.module).string());
        FocusView();
        ASSERT_TRUE(RunMenuEntry("&Output", ".&LST"));
        const std::vector<std::string> lines = PaneLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), summary), lines.end()) << ::testing::PrintToString(lines);
        const std::string listed = ReadText(folder / fs::path(c.module).replace_extension(".LST"));
        EXPECT_NE(listed.find(std::string(c.line) + "\r\n"), std::string::npos) << listed;
        EXPECT_FALSE(fs::exists(folder / (std::string(c.other) + ".LST")));
        EXPECT_FALSE(fs::exists(folder / "greeting.LST"));
        EXPECT_TRUE(fs::exists(folder / "greeting.BIN"));
        EXPECT_EQ(Outline(Frame().Workspace().Files()), tree);
        EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    }
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "sample-project-listing"));
}

// With Code_OverWrite=Warning a word placed over another is a warning of the
// build: the Build pane keeps the message's own text and paints it as a
// warning, not as an error (it used to be red as every error), in one
// source and in a project whose link finds it alike.
TEST_F(ProjectBuildTest, AnOverwriteThatTheSettingsMakeAWarningIsPaintedAsOne)
{
    const fs::path settings = programFolder.Path() / "VARLO40K.INI";
    std::string device = ReadText(settings);
    const std::string option = "Code_OverWrite=Disable";
    ASSERT_NE(device.find(option), std::string::npos);
    device.replace(device.find(option), option.size(), "Code_OverWrite=Warning");
    std::ofstream(settings, std::ios::binary) << device;
    const std::string head = "TQ40K12S\r\nPROGRAM\r\n.NEW_SYNTAX\r\n";
    const std::string first = " ORG 0x40\r\nStart:\r\n JMP Start\r\n";
    const std::string second = " ORG 0x41\r\n NOP\r\n";
    const std::string joined = Source("joined.asm", head + first + second);
    const std::string a = Source("a.asm", head + first);
    const std::string b = Source("b.asm", head + second);
    const std::string message = "error A0060: too many codes here, please check it.";

    // The pane's line of the message and the count, with its painted class.
    const auto expectWarning = [&](const std::string& place, const std::string& built) {
        const std::vector<std::string> lines = PaneLines();
        const auto line = std::find(lines.begin(), lines.end(), place + ": " + message);
        ASSERT_NE(line, lines.end()) << ::testing::PrintToString(lines);
        // The count of a program started on a file: its warnings, when it has no error.
        EXPECT_NE(std::find(lines.begin(), lines.end(), built + " - 1 warning(s)"), lines.end())
            << ::testing::PrintToString(lines);
        const int index = static_cast<int>(line - lines.begin());
        EXPECT_EQ(BuildPane().Core().PaintLine(index).colours.paddingClass, editor::kClassNumber);
    };
    Start(ParseCommandLine({joined}));
    FocusView();
    PressF7();
    expectWarning(joined + "(8)", joined);

    Frame().Registry().UpdateAll();
    WithFileAnswer(a, [this] { Action(ID_NEW_PROJECT)->trigger(); });
    ASSERT_TRUE(CurrentProject().projectOpen);
    AddFileToProject(b);
    FocusView();
    PressF7();
    expectWarning(b + "(5)", (sourceFolder / "a.PRJ").string());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "overwrite-warning"));
}

// Stop Build while a long source assembles: the pane ends with the stop, no
// counts that read as a clean build, no image.
TEST_F(ProjectBuildTest, AStoppedBuildSaysSoAndWritesNoImage)
{
    std::string text = "TQ40K12S\r\nPROGRAM\r\nStart:\r\n        JMP     Start\r\n";
    for (int i = 0; i < 1000000; ++i)
        text += ";\r\n";
    const std::string path = Source("long.asm", text);
    Start(ParseCommandLine({path}));
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (!App().Build()->flags.running)
            return;
        Frame().Registry().UpdateAll();
        if (Action(ID_STOP_BUILD)->isEnabled()) {
            Action(ID_STOP_BUILD)->trigger();
            stopper.stop();
        }
    });
    stopper.start(5);
    PressF7();
    ASSERT_FALSE(stopper.isActive()) << "the build ended before it could be stopped";
    const std::vector<std::string> lines = PaneLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Tool execution canceled by user.") << ::testing::PrintToString(lines);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("error(s)"), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(sourceFolder / "long.BIN"));
    EXPECT_FALSE(App().Build()->flags.buildOk);
}

// F7 on a project whose main file changed on disk: the build window and
// the reload message come up together, and the message's Ok opens the
// module of the first error. The build window still waits for its "Ok" and
// has the keyboard again: Enter closes it, and no source takes the key.
TEST_F(ProjectBuildTest, AfterTheReloadMessageTheWaitingBuildWindowHasTheKeyboard)
{
    const ScopedPresenter programBoxes(MakeIdeMessagePresenter());
    const std::string main = Source("main.asm", kMain);
    const std::string faulty = "TQ40K12S\r\nPROGRAM\r\n        PUBLIC  Beep\r\nBeep:\r\n        BOGUS\r\n";
    const std::string sub = Source("sub.asm", faulty);
    Start();
    Frame().Registry().UpdateAll();
    WithFileAnswer(main, [this] { Action(ID_NEW_PROJECT)->trigger(); });
    ASSERT_TRUE(CurrentProject().projectOpen);
    AddFileToProject(sub);
    ASSERT_NE(App().OpenDocumentFile(main), nullptr);
    const std::string changed = std::string(kMain) + "; changed outside\r\n";
    Source("main.asm", changed);
    fs::last_write_time(main, fs::last_write_time(main) + std::chrono::seconds(2));

    QString shown;
    WhenDialogShows<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    PressF7();
    CBuildProgressDlg& progress = *App().BuildProgress();
    ASSERT_TRUE(RunUntil([&] {
        return !shown.isEmpty() && !QApplication::activeModalWidget() && QApplication::activeWindow() == &progress &&
               QApplication::focusWidget() == &progress.FirstButton();
    })) << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    EXPECT_EQ(shown.toStdString(), main + "\n\nThis file has been modified outside of the source editor, Now will be reload.");
    EXPECT_EQ(progress.ErrorText(), "1");
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->Document().PathName(), sub) << "the first error's module";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_FALSE(Active()->Document().IsModified());
    Stop();
    EXPECT_EQ(ReadText(sub), faulty);
    EXPECT_EQ(ReadText(main), changed);
}

// F7 on an optimized project of two modules of 9,000 words each, main.asm
// open and sub.asm not: the link passes CODE SIZE in sub.asm, and the
// build's end brings sub.asm forward at that line. Bringing it forward asks
// for the frame's activation, which the window system delivers after the
// build window has shown its counts and taken the keyboard. The build window
// still ends with the keyboard: Enter closes it, and no source changes.
TEST_F(ProjectBuildTest, TheWaitingBuildWindowKeepsTheKeyboardWhenTheErrorBringsAClosedModuleForward)
{
    std::string body;
    for (int i = 0; i < 9000; ++i)
        body += "        NOP\r\n";
    const std::string mainText = "TQ40K12S\r\nPROGRAM\r\nStart:\r\n" + body;
    const std::string subText = "TQ40K12S\r\nPROGRAM\r\nSecond:\r\n" + body;
    const std::string main = Source("main.asm", mainText);
    const std::string sub = Source("sub.asm", subText);
    StartOptimizedProjectOf(main);
    ASSERT_TRUE(CurrentProject().projectOpen);
    AddFileToProject(sub);
    ASSERT_NE(App().OpenDocumentFile(main), nullptr);
    CBuildProgressDlg& progress = *App().BuildProgress();
    QSignalSpy activations(qApp, &QGuiApplication::focusWindowChanged);

    PressF7();
    const std::vector<std::string> lines = PaneLines();
    ASSERT_NE(std::find(lines.begin(), lines.end(),
                        sub + "(7388): error A0062: error - program exceeds limited CODE SIZE"),
              lines.end())
        << ::testing::PrintToString(lines);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->Document().PathName(), sub) << "the first error's module";
    // The frame's activation arrives after the build window's.
    const auto frameAfterBuildWindow = [&] {
        bool buildWindowActivated = false;
        for (const QList<QVariant>& change : activations) {
            const auto* window = change.at(0).value<QWindow*>();
            if (window == progress.windowHandle())
                buildWindowActivated = true;
            else if (buildWindowActivated && window == Frame().windowHandle())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(RunUntil([&] {
        return frameAfterBuildWindow() && QApplication::activeWindow() == &progress &&
               QApplication::focusWidget() == &progress.FirstButton();
    })) << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    EXPECT_EQ(progress.ErrorText(), "1");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_FALSE(Active()->Document().IsModified());
    Stop();
    EXPECT_TRUE(ReadText(sub) == subText) << "sub.asm changed";
    EXPECT_TRUE(ReadText(main) == mainText) << "main.asm changed";
}

} // namespace
} // namespace shell::testing

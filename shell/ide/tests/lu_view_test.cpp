// The Lu source window: the Lu build from its keys and menus (on a worker
// thread behind the build-progress dialog), its debugger commands and
// "Add audio files", driven as a user would.
#include "lu_view_fixture.h"

namespace shell::testing {
namespace {

TEST_F(LuViewTest, F7TranslatesAndAssemblesOffTheGuiThread)
{
    const std::string path = SampleCopy("sample.lu");
    EndBeepLoud(sourceFolder.Path());
    LumoView& view = StartWith(path);
    EXPECT_EQ(Frame().Menus().Installed(), 1522);
    EXPECT_GT(PressF7(view), 0);
    for (const char* extension : {".ASM", ".LOG", ".DBG", ".BIN"})
        EXPECT_TRUE(fs::exists(fs::path(path).replace_extension(extension))) << extension;
    EXPECT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
    EXPECT_TRUE(BuildPane().contains(QString::fromStdString(fs::path(path).replace_extension(".ASM").string())))
        << BuildPane().toStdString();
    EXPECT_TRUE(BuildPane().contains("Compile ..."));
    EXPECT_TRUE(BuildPane().contains("Used Program Size : ")) << BuildPane().toStdString();
    EXPECT_EQ(BuildPane().count("There are some warning massages for wave encoding"), 1) << BuildPane().toStdString();
    // The wave encoder's warnings keep the counts on view.
    CBuildProgressDlg& progress = *App().BuildProgress();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), "Varlo Assembly Developer Studio");
    EXPECT_EQ(progress.ErrorText(), "0");
    EXPECT_NE(progress.WarningText(), "0");
    EXPECT_EQ(progress.FirstButton().text(), "Ok");
    EXPECT_TRUE(progress.FileText().endsWith("sample.ASM")) << progress.FileText().toStdString();
    EXPECT_TRUE(testsupport::SaveScreenshot(progress, "build-progress"));
    QTest::mouseClick(&progress.FirstButton(), Qt::LeftButton);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-view-after-build"));
}

// The build window that waits for "Ok" has the keyboard: Enter after F7
// closes it and reaches no source; after the Reset's own build it has the
// keyboard again once the stop is shown, and the frame's keys work there
// (F11 steps). The script's bytes stay as they were,
// the build having saved nothing the user did not change.
TEST_F(LuViewTest, TheBuildWindowWaitingForOkHasTheKeyboard)
{
    testing_pelcon::PelconSimSession pelcon("[Device0]\n");
    fs::copy_file(fs::path(testsupport::kSourceDir) / "samples/LuDebugging.ini", SharedProgramFolder() / "LuDebugging.ini");
    const std::string path = SampleCopy("sample.lu");
    EndBeepLoud(sourceFolder.Path());
    const std::string before = ReadText(path);
    LumoView& view = StartWith(path, true);
    CBuildProgressDlg& progress = *App().BuildProgress();
    const auto waitsWithTheKeyboard = [&] {
        return progress.isVisible() && QApplication::activeWindow() == &progress &&
               QApplication::focusWidget() == &progress.FirstButton();
    };

    QTest::keyClick(&view, Qt::Key_F7);
    ASSERT_TRUE(RunUntil(waitsWithTheKeyboard));
    ASSERT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_FALSE(view.Core().Document().IsModified());

    Frame().activateWindow();
    ASSERT_TRUE(RunUntil([&] { return QApplication::activeWindow() == &Frame(); }));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    ExpectMarkAtStop(view, {39, 6});
    // The Reset's build showed its warning: once the stop is shown the window
    // has the keyboard again, and the frame's keys work there.
    ASSERT_TRUE(RunUntil(waitsWithTheKeyboard));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    ASSERT_TRUE(RunUntil([&] { return Stopped() && ScriptPositionOfPc() == CellPosition{39, 11}; }));
    ExpectMarkAtStop(view, {39, 11});

    EXPECT_FALSE(view.Core().Document().IsModified());
    EXPECT_EQ(ReadText(path), before);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// Closing the script's window while its build runs stops the build; the
// window goes once the worker has ended, and the program goes on.
TEST_F(LuViewTest, ClosingTheWindowOfARunningBuildStopsItFirst)
{
    const struct {
        const char* how;
        std::function<void()> close;
    } cases[] = {
        {"File > Close", [this] { Action(ID_FILE_CLOSE)->trigger(); }},
        {"the window's close", [this] { Active()->close(); }},
    };
    const std::string path = SampleCopy("sample.lu");
    Start(ParseCommandLine({path}), std::make_unique<LuDebugger>(debuggerCalls));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (!Active()) {
            ASSERT_NE(App().OpenDocumentFile(path), nullptr);
        }
        QPointer<ChildFrame> window = Active();
        ASSERT_TRUE(window);
        WorkerHold hold(*App().ProgressRelay(), "sample.ASM");
        bool openDuring = false;
        bool stopDuring = false;
        hold.WhileHeld([&] {
            c.close();
            QApplication::processEvents();
            openDuring = !window.isNull() && window->isVisible();
            stopDuring = App().ProgressRelay()->StopRequested();
        });
        Frame().Registry().UpdateAll();
        Action(ID_BUILD)->trigger();
        ASSERT_TRUE(hold.Reached());
        EXPECT_TRUE(openDuring);
        EXPECT_TRUE(stopDuring);
        EXPECT_TRUE(RunUntil([&] { return window.isNull(); }));
        EXPECT_FALSE(App().Build()->flags.buildOk);
        EXPECT_FALSE(App().Build()->flags.running);
    }
    // The program goes on: the script builds again.
    ASSERT_NE(App().OpenDocumentFile(path), nullptr);
    Frame().Registry().UpdateAll();
    Action(ID_BUILD)->trigger();
    EXPECT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
}

TEST_F(LuViewTest, TranslationErrorsAreListedCountedAndLeaveAnEmptyAsm)
{
    const std::string path = SampleCopy("bad.lu", "GREET COUNT LIGHT", "NOPE1 NOPE2 NOPE3");
    sourceFolder.Write("bad.ASM", "stale code\r\n");
    LumoView& view = StartWith(path);
    EXPECT_GT(PressF7(view), 0);
    const QStringList lines = BuildPane().split('\n');
    const QString header = QString::fromStdString("----------------------------" + path + "----------------------------");
    const qsizetype at = lines.indexOf(header);
    ASSERT_GE(at, 0) << BuildPane().toStdString();
    ASSERT_GT(lines.size(), at + 5);
    EXPECT_EQ(lines[at + 1], "Compile ...");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[at + 2 + i].startsWith(QString::fromStdString(path + "(21): error LU0127"))) << lines[at + 2 + i].toStdString();
    EXPECT_EQ(lines[at + 5], QString::fromStdString(path + " - 3 error(s), 0 warning(s)"));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"There are 3 errors during translation."});
    EXPECT_EQ(fs::file_size(sourceFolder / "bad.ASM"), 0u);
    EXPECT_FALSE(App().Build()->flags.buildOk);
}

// The translation's errors are messages of the Build pane: the first is
// shown after the build, F4 and Shift+F4 step through them in the script.
TEST_F(LuViewTest, F4StepsThroughTheTranslationErrorsInTheScript)
{
    std::string text = ReadText(kSamples / "sample.lu");
    for (const auto& [from, to] : {std::pair{"IDLE:GREET", "IDLE:NOPE1"}, std::pair{"BUSY:X X X STOP", "BUSY:X X X NOPE2"}})
        text.replace(text.find(from), std::string(from).size(), to);
    for (const char* wave : {"HELLO.WAV", "BEEP.WAV"})
        fs::copy_file(kSamples / wave, sourceFolder / wave);
    const std::string path = Source("two.lu", text);
    LumoView& view = StartWith(path);
    view.Apply([](CMEditView& core) { core.PlaceCaret({0, 0}); });
    PressF7(view);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"There are 2 errors during translation."});
    const auto caretLine = [&] {
        auto* source = Active() ? dynamic_cast<LumoView*>(&Active()->View()) : nullptr;
        return source && Active()->Document().PathName() == path ? source->Core().Caret().line : -1;
    };
    // Lines 21 and 22 of the script, 0-based.
    EXPECT_TRUE(RunUntil([&] { return caretLine() == 20; })) << caretLine() << BuildPane().toStdString();
    for (const auto& [key, expected] : {std::pair{Qt::NoModifier, 21}, std::pair{Qt::ShiftModifier, 20}}) {
        const int line = expected;
        Frame().activateWindow();
        QTest::keyClick(&Frame(), Qt::Key_F4, key);
        EXPECT_TRUE(RunUntil([&] { return caretLine() == line; })) << line << " " << caretLine();
    }
}

TEST_F(LuViewTest, OnlyALuFileWithoutAProjectIsBuilt)
{
    const std::string path = SampleCopy("x.txt");
    // A Lu view whose file is no .LU: Build saves it and nothing more.
    Start();
    IdeDocument* document = App().DocManager().OpenFileWithTemplate(path, ".LU");
    ASSERT_NE(document, nullptr);
    auto& view = dynamic_cast<LumoView&>(document->Frames().front()->View());
    Frame().activateWindow();
    view.setFocus();
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    App().OnIdle(); // the pass before the next key: the commands follow the window
    QTest::keyClicks(&view, "; ");
    QTest::keyClick(&view, Qt::Key_F7);
    EXPECT_TRUE(ReadText(path).starts_with("; ; Sample"));
    EXPECT_FALSE(fs::exists(sourceFolder / "x.ASM"));
    EXPECT_TRUE(messages->Texts().empty());

    const std::string lu = SampleCopy("y.lu");
    IdeDocument* luDocument = App().OpenDocumentFile(lu);
    ASSERT_NE(luDocument, nullptr);
    CurrentProject().projectOpen = true;
    luDocument->Frames().front()->View().OnCommand(ID_LU_SAVE_AND_COMPILE);
    CurrentProject().projectOpen = false;
    EXPECT_EQ(messages->Texts(),
              std::vector<std::string>{"Please close project (at [FILE]), then can assembly LU-format."});
    EXPECT_FALSE(fs::exists(sourceFolder / "y.ASM"));
}

TEST_F(LuViewTest, ResetRunToCursorAndPcToCursorGoThroughTheLuDebugInformation)
{
    const std::string path = SampleCopy("sample.lu");
    LumoView& view = StartWith(path);
    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The Lu Debugger ini file dose not exist!"});
    messages->Clear();

    fs::copy_file(fs::path(testsupport::kSourceDir) / "debugger/tests/fixtures/LuDebugging.ini",
                  SharedProgramFolder() / "LuDebugging.ini");
    PressF7(view);
    ASSERT_TRUE(App().Build()->flags.buildOk);
    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    // A comment line has no code; "HELLO.WAV" of the GREET path has.
    QTest::keyClick(&view, Qt::Key_F10, Qt::ControlModifier);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Can't run to here !!!"});
    view.Apply([](CMEditView& core) { core.PlaceCaret({39, 12}); });
    QTest::keyClick(&view, Qt::Key_F10, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_F12);
    ASSERT_EQ(debuggerCalls.size(), 3u) << ::testing::PrintToString(debuggerCalls);
    EXPECT_EQ(debuggerCalls[0], "session");
    EXPECT_TRUE(debuggerCalls[1].starts_with("run sample.Asm ")) << debuggerCalls[1];
    EXPECT_TRUE(debuggerCalls[2].starts_with("pc sample.Asm ")) << debuggerCalls[2];
}

// On the USB ICE (the pelcon stand-in), Reset after a Lu build runs to the
// script's start: the program counter at "@@_INIT", the caret on its statement.
TEST_F(LuViewTest, ResetOnTheIceStandsAtTheScriptsStart)
{
    testing_pelcon::PelconSimSession pelcon("[Device0]\n");
    LumoView& view = StartBuiltSample();
    ASSERT_TRUE(App().Build()->flags.buildOk);
    const assembler::SymbolRecord* init = assembler::FindSymbolOfKind(App().Assembler()->State(), "@@_INIT", 64);
    ASSERT_NE(init, nullptr);

    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] {
        return App().Debugger().SessionActive() && !App().Debugger().Busy() &&
               Frame().Panes().Text(StatusPanes::kRunState) == "Stop";
    }));
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kTargetMode), "ICE");
    EXPECT_EQ(App().Debugger().ProgramCounter(), init->value);
    EXPECT_TRUE(RunUntil([&] { return view.Core().Caret().line == 38; })) << "INIT: " << view.Core().Caret().line;
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-view-ice-session"));
}

// On the ICE every stop shows its statement in the script: the mark of
// Reset on INIT's first command, each F11 the next command of the line;
// while a run goes no mark stands, and Stop Debugging leaves none.
TEST_F(LuViewTest, TheScriptMarksTheStatementOfEachStopOnTheIce)
{
    testing_pelcon::PelconSimSession pelcon("[Device0]\n");
    LumoView& view = StartBuiltSample();
    ASSERT_TRUE(App().Build()->flags.buildOk);

    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    ExpectMarkAtStop(view, {39, 6});
    // INIT:IDLE PPDAC EFLAG=1 M0=0 LAMP_OFF END, command by command.
    for (const CellPosition next : {CellPosition{39, 11}, CellPosition{39, 17}, CellPosition{39, 25},
                                    CellPosition{39, 30}, CellPosition{39, 39}}) {
        RunCommand(ID_STEP_INTO);
        ExpectMarkAtStop(view, next);
    }
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-statement-mark-ice"));
    // EFLAG=1 ran: the Lu Variable bar reads EventFlag where the chip keeps it.
    ShowLuBar(ID_VIEW_LU_VARIABLE);
    const std::vector<std::string> variables = Rows(Frame().LuViews()->VariableView());
    // The name column cuts the name to what fits.
    const auto eventFlag = std::ranges::find_if(variables, [](const std::string& row) { return row.starts_with("EventF"); });
    ASSERT_NE(eventFlag, variables.end()) << ::testing::PrintToString(variables);
    EXPECT_TRUE(eventFlag->ends_with("= Enable")) << *eventFlag;

    // Go runs through the key scan until Break: no mark meanwhile.
    Frame().Registry().UpdateAll();
    Action(ID_DEBUG_GO)->trigger();
    ASSERT_TRUE(RunUntil([&] { return App().Debugger().Busy(); }));
    EXPECT_EQ(view.Core().StatementMark(), std::nullopt);
    Frame().Registry().UpdateAll();
    Action(ID_DEBUG_BREAK)->trigger();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));

    Frame().Registry().UpdateAll();
    Action(ID_STOP_DEBUGGING)->trigger();
    ASSERT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive(); }));
    EXPECT_EQ(view.Core().StatementMark(), std::nullopt);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// The Lu debugging layout: the three Lu bars share the bottom row, and keep
// their widths however often the user goes to the generated .ASM (where the
// Lu bars give way) and back; a row that holds other bars when they return
// is shared so that each shows its values.
TEST_F(LuViewTest, TheLuBarsKeepReadableWidthsAcrossSwitchesToTheAsm)
{
    testing_pelcon::PelconSimSession pelcon("[Device0]\n");
    LumoView& view = StartBuiltSample();
    ASSERT_TRUE(App().Build()->flags.buildOk);
    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    DockingBars& docking = *Frame().Docking();
    const int luBars[] = {kLuMemoryBar, kLuVariableBar, kLuKeyDisplayBar};
    const auto widths = [&] {
        std::vector<int> shown;
        for (int index : luBars)
            shown.push_back(docking.IsDebugBarVisible(index) ? docking.Bar(index)->width() : 0);
        return shown;
    };
    const auto open = [&](const fs::path& file, bool luBarsShown) {
        App().OpenDocumentFile(file.string());
        Frame().Registry().UpdateAll();
        EXPECT_TRUE(RunUntil([&] { return docking.IsDebugBarVisible(kLuVariableBar) == luBarsShown; })) << file;
        QApplication::processEvents();
    };
    Frame().Registry().UpdateAll();
    QApplication::processEvents();
    const std::vector<int> first = widths();
    for (int width : first)
        EXPECT_GE(width, Frame().width() / 4) << ::testing::PrintToString(first);
    EXPECT_FALSE(docking.IsDebugBarVisible(kWatchBar));
    const fs::path script = sourceFolder / "sample.lu";
    const fs::path generated = sourceFolder / "sample.ASM";
    for (int round = 0; round < 3; ++round) {
        open(generated, false);
        open(script, true);
        EXPECT_EQ(widths(), first) << "round " << round;
    }
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-debug-bottom-row"));

    // The Watch bar shown while the .ASM was in front: back in the script,
    // the four bars of the row share it.
    open(generated, false);
    Frame().Registry().UpdateAll();
    Action(ID_VIEW_WATCH)->trigger();
    ASSERT_TRUE(docking.IsDebugBarVisible(kWatchBar));
    open(script, true);
    for (int index : {kWatchBar, kLuMemoryBar, kLuVariableBar, kLuKeyDisplayBar})
        EXPECT_GE(docking.Bar(index)->width(), Frame().width() / 5) << index;
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-debug-bottom-row-shared"));
}

// A session ended while the generated .ASM was in front, where the Lu bars
// give way: the next session in the script shows them again.
TEST_F(LuViewTest, TheLuBarsComeBackInASessionAfterOneEndedInTheAsm)
{
    testing_pelcon::PelconSimSession pelcon("[Device0]\n");
    LumoView& view = StartBuiltSample();
    ASSERT_TRUE(App().Build()->flags.buildOk);
    DockingBars& docking = *Frame().Docking();
    const auto luBarsShown = [&] {
        return docking.IsDebugBarVisible(kLuMemoryBar) && docking.IsDebugBarVisible(kLuVariableBar) &&
               docking.IsDebugBarVisible(kLuKeyDisplayBar);
    };
    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    ASSERT_TRUE(RunUntil([&] { Frame().Registry().UpdateAll(); return luBarsShown(); }));
    App().OpenDocumentFile((sourceFolder / "sample.ASM").string());
    ASSERT_TRUE(RunUntil([&] { Frame().Registry().UpdateAll(); return !docking.IsDebugBarVisible(kLuVariableBar); }));
    Frame().Registry().UpdateAll();
    Action(ID_STOP_DEBUGGING)->trigger();
    ASSERT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive() && !App().Debugger().Busy(); }));

    App().OpenDocumentFile((sourceFolder / "sample.lu").string());
    view.setFocus();
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    EXPECT_TRUE(RunUntil([&] { Frame().Registry().UpdateAll(); return luBarsShown(); }));
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// The demo debugged, then the sample script, then the demo again, by the
// keys, in one run of the program or with the second demo session in the
// next run: the Lu bars take the bottom row while the script is debugged,
// and the demo's next session shows the bars its first one had, the
// Variable bar with its Call: list among them, at the widths they had.
class AssemblyAfterLuTest : public LuViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AssemblyAfterLuTest, TheAssemblySessionShowsTheBarsItHad)
{
    const bool restart = GetParam();
    testing_pelcon::PelconSimSession pelcon("[Device0]\n");
    fs::copy_file(fs::path(testsupport::kSourceDir) / "samples/LuDebugging.ini",
                  SharedProgramFolder() / "LuDebugging.ini");
    // The layouts start as on a first run, whatever sessions other tests had.
    fs::remove_all(SharedProgramFolder() / "TEMP");
    const std::string script = SampleCopy("sample.lu");
    const std::string demo = DemoCopy();
    const auto startProgram = [&] {
        Start(ParseCommandLine({demo}));
        Frame().resize(1200, 800);
    };
    startProgram();
    const auto docking = [&]() -> DockingBars& { return *Frame().Docking(); };
    // The key to the file's window, brought to the front.
    const auto press = [&](const std::string& file, QKeyCombination key) {
        App().OpenDocumentFile(file);
        Frame().activateWindow();
        ASSERT_TRUE(RunUntil([&] { return QApplication::activeWindow() == &Frame(); }));
        QWidget& view = *Active()->View().Widget();
        view.setFocus();
        ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
        App().OnIdle();
        QTest::keyClick(&view, key.key(), key.keyboardModifiers());
    };
    const auto build = [&](const std::string& file) {
        press(file, QKeyCombination(Qt::Key_F7));
        ASSERT_TRUE(RunUntil([&] { return Action(ID_BUILD)->isEnabled(); }));
        ASSERT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
        QTest::mouseClick(&App().BuildProgress()->FirstButton(), Qt::LeftButton);
    };
    const auto startSession = [&](const std::string& file) {
        press(file, Qt::ControlModifier | Qt::Key_F5);
        ASSERT_TRUE(RunUntil([&] { return Stopped(); })) << ::testing::PrintToString(messages->Texts());
        Frame().Registry().UpdateAll();
        QApplication::processEvents();
    };
    const auto endSession = [&](const std::string& file) {
        press(file, Qt::ShiftModifier | Qt::Key_F5);
        ASSERT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive() && !App().Debugger().Busy(); }));
    };
    // The width of each bar of the assembly row, 0 for a hidden one.
    const auto row = [&] {
        std::vector<int> widths;
        for (int index : {kWatchBar, kMemoryBar, kVariableBar})
            widths.push_back(docking().IsDebugBarVisible(index) ? docking().Bar(index)->width() : 0);
        return widths;
    };

    startSession(demo);
    const std::vector<int> first = row();
    for (int width : first)
        ASSERT_GT(width, 0) << ::testing::PrintToString(first);
    endSession(demo);

    build(script);
    startSession(script);
    ASSERT_TRUE(RunUntil([&] { Frame().Registry().UpdateAll(); return docking().IsDebugBarVisible(kLuVariableBar); }));
    EXPECT_EQ(row(), (std::vector<int>{0, 0, 0}));
    endSession(script);

    if (restart) {
        Stop();
        startProgram();
    }
    build(demo);
    startSession(demo);
    // The frame shares out a pixel or two of the row differently.
    const std::vector<int> again = row();
    for (size_t bar = 0; bar < first.size(); ++bar)
        EXPECT_NEAR(again[bar], first[bar], 3) << ::testing::PrintToString(again);
    EXPECT_TRUE(docking().IsDebugBarVisible(kRegisterBar));
    EXPECT_TRUE(Action(ID_VIEW_VARIABLES)->isChecked());
    ASSERT_NE(docking().TabBar(kVariableBar)->CallList(), nullptr);
    EXPECT_TRUE(docking().TabBar(kVariableBar)->CallList()->isVisible());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), restart ? "assembly-session-after-lu-session-and-restart"
                                                             : "assembly-session-after-lu-session"));
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

INSTANTIATE_TEST_SUITE_P(OneRunOrTwo, AssemblyAfterLuTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "RestartedBetween" : "OneRun";
                         });

// The Lu Key Display bar on the ICE: the IDLE state's four direct keys on
// P1 at the script's start and at a breakpoint in INIT; Ctrl+P prints the
// focused display on one page.
TEST_F(LuViewTest, TheKeyDisplayShowsTheInputStateOfTheIceAndPrintsIt)
{
    testing_pelcon::PelconSimSession pelcon("[Device0]\n");
    LumoView& view = StartBuiltSample();
    ASSERT_TRUE(App().Build()->flags.buildOk);
    const auto stopped = [&](std::uint32_t pc) {
        return App().Debugger().SessionActive() && !App().Debugger().Busy() &&
               Frame().Panes().Text(StatusPanes::kRunState) == "Stop" && App().Debugger().ProgramCounter() == pc;
    };
    const assembler::SymbolRecord* init = assembler::FindSymbolOfKind(App().Assembler()->State(), "@@_INIT", 64);
    ASSERT_NE(init, nullptr);
    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] { return stopped(init->value); }));

    // The debugging layout of a Lu session shows the Lu bars.
    DockingBars& docking = *Frame().Docking();
    ASSERT_TRUE(docking.IsDebugBarVisible(kLuKeyDisplayBar));
    views::LuKeyDisplayView& keys = Frame().LuKeyDisplay()->View();
    ASSERT_EQ(docking.TabBar(kLuKeyDisplayBar)->GetHostedView(), &keys);
    const auto shown = [&] {
        std::vector<std::string> texts;
        if (const std::optional<views::KeyDisplayPicture> picture = keys.Picture())
            for (const views::DisplayText& text : picture->list.Texts())
                texts.push_back(text.colour == views::kKeyColour ? "key " + text.text : text.text);
        return texts;
    };
    const auto holds = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::ranges::find(texts, text) != texts.end();
    };
    std::vector<std::string> texts = shown();
    for (const char* text : {"DirectKey (IDLE)", "MatrixKey (IDLE)", "P1.0", "P2.3", "Input", "key GREET", "key COUNT",
                             "key LIGHT", "key ANSWER"})
        EXPECT_TRUE(holds(texts, text)) << text << ": " << ::testing::PrintToString(texts);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-key-display-ice"));

    // F9 on INIT's "M0=0", then F5 stops there, still in IDLE.
    Active()->activateWindow();
    view.setFocus();
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    view.Apply([](CMEditView& core) { core.PlaceCaret({38, 24}); });
    QTest::keyClick(&view, Qt::Key_F9);
    QTest::keyClick(&view, Qt::Key_F5);
    ASSERT_TRUE(RunUntil([&] { return App().Debugger().ProgramCounter() != init->value; }));
    ASSERT_TRUE(RunUntil([&] { return stopped(App().Debugger().ProgramCounter()); }));
    texts = shown();
    for (const char* text : {"DirectKey (IDLE)", "key GREET", "key COUNT", "key LIGHT", "key ANSWER"})
        EXPECT_TRUE(holds(texts, text)) << text << ": " << ::testing::PrintToString(texts);

    const QString pdf = QString::fromStdString((sourceFolder / "keys.pdf").string());
    WhenDialogShows<QPrintDialog>([&](QPrintDialog& dialog) {
        if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
            printers->setCurrentIndex(printers->count() - 1);
        dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    Frame().activateWindow();
    keys.setFocus();
    ASSERT_TRUE(RunUntil([&] { return keys.hasFocus(); }));
    QTest::keyClick(&keys, Qt::Key_P, Qt::ControlModifier);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page>"), 1);
    EXPECT_EQ(bytes.count("/Type /Pages"), 1);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// Go with "Use Software Emulator" chosen: the modules load and the session
// stands at the script's start on the emulator, the script marking INIT's
// first command; from there the run commands of the Lu window go on in that
// session: F11 steps one instruction, into the command's code, which no
// script line maps to, so the .ASM comes forward and the script shows no
// mark; Run to Cursor past a breakpoint set with F9 stops at the
// breakpoint, marked in the script, and the Register bar's PC shows it too.
TEST_F(LuViewTest, GoOnTheEmulatorStandsAtTheScriptsStart)
{
    LumoView& view = StartBuiltSample(true);
    const std::string path = (sourceFolder / "sample.lu").string();
    ASSERT_TRUE(App().Build()->flags.buildOk);
    FrameCodes codes(Frame());
    assembler::AsmState& state = App().Assembler()->State();
    const assembler::SymbolRecord* init = assembler::FindSymbolOfKind(state, "@@_INIT", 64);
    ASSERT_NE(init, nullptr);

    RunCommand(ID_DEBUG_GO);
    EXPECT_EQ(std::ranges::count(codes.Codes(), 3), 1);
    EXPECT_EQ(App().Debugger().ProgramCounter(), init->value);
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kTargetMode), "Simu");
    EXPECT_TRUE(App().Debugger().LuEmulatorMode());
    ExpectMarkAtStop(view, {39, 6});
    char pcText[16];
    std::snprintf(pcText, sizeof pcText, " 0x%06X", static_cast<unsigned>(init->value));
    EXPECT_EQ(RegisterPc(), pcText);

    RunCommand(ID_STEP_INTO);
    EXPECT_EQ(App().Debugger().ProgramCounter(), init->value + 1);
    ASSERT_EQ(ScriptPositionOfPc(), std::nullopt);
    EXPECT_TRUE(RunUntil([&] { return Active() && Active()->View().Document().PathName() != path; }));
    EXPECT_TRUE(RunUntil([&] { return view.Core().StatementMark() == std::nullopt; }));

    // F9 on M0=0; Run to Cursor on LAMP_OFF, past it, stops at M0=0.
    for (QMdiSubWindow* window : Frame().Client().subWindowList())
        if (window->isAncestorOf(&view))
            Frame().Client().setActiveSubWindow(window);
    view.setFocus();
    view.Apply([](CMEditView& core) { core.PlaceCaret({38, 24}); });
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus() && Action(ID_TOGGLE_BREAKPOINT)->isEnabled(); }));
    QTest::keyClick(&view, Qt::Key_F9);
    const debugger::BreakpointRows& rows = App().Breakpoints().Manager().Rows();
    ASSERT_TRUE(rows.Row(0).Used() && rows.Row(0).enabled);
    view.Apply([](CMEditView& core) { core.PlaceCaret({38, 30}); });
    RunCommand(ID_RUN_TO_CURSOR);
    ExpectMarkAtStop(view, {39, 25});
    const uint32_t stop = App().Debugger().ProgramCounter();
    EXPECT_EQ(assembler::GetCodeRecord(state, stop).line, static_cast<uint32_t>(rows.Row(0).line));
    std::snprintf(pcText, sizeof pcText, " 0x%06X", static_cast<unsigned>(stop));
    EXPECT_EQ(RegisterPc(), pcText);
    EXPECT_EQ(std::ranges::count(codes.Codes(), 3), 1) << "one session all along";
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-statement-mark-emulator"));

    // The RAM window reads the emulator: the start's MOV P2S A wrote cell 8
    // there, not in the host's image. Fill RAM writes the emulator's cells.
    EngineDebugger& debugger = dynamic_cast<EngineDebugger&>(App().Debugger());
    const auto window = [&debugger](uint32_t cell) {
        int32_t value = 0;
        int32_t operation = debugger::kWindowRead;
        debugger.IceTarget()->Patches()->RamWindowAccessor(cell, &value, &operation);
        return static_cast<uint32_t>(value);
    };
    const uint32_t written = window(8);
    ASSERT_NE(written, debugger.IceTarget()->Program()->RamImage()[8]);
    WhenDialogShows<QDialog>([](QDialog& dialog) {
        ASSERT_EQ(dialog.objectName(), "255");
        for (auto [id, text] : {std::pair{"1005", "0"}, {"1006", "8"}, {"1007", "A"}}) {
            auto* field = dialog.findChild<editor::CHexEdit*>(id);
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        dialog.findChild<QPushButton*>("1")->click();
    });
    Frame().Registry().UpdateAll();
    ASSERT_TRUE(Action(ID_FILL_RAM)->isEnabled());
    Action(ID_FILL_RAM)->trigger();
    for (uint32_t cell = 0; cell < 8; ++cell)
        EXPECT_EQ(window(cell), 0xAu) << "cell " << cell;
    EXPECT_EQ(window(8), written);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// Which window shows a stop is the stop's: on the emulator F11 steps one
// instruction, into code no script line makes, and the .ASM comes to the
// front without a mark left in the script; F5 from there to a breakpoint of
// the script shows that stop in the script, marked at its command.
TEST_F(LuViewTest, AStopAtAScriptBreakpointIsShownInTheScriptWhicheverWindowIsInFront)
{
    LumoView& view = StartBuiltSample(true);
    const std::string path = (sourceFolder / "sample.lu").string();
    ASSERT_TRUE(App().Build()->flags.buildOk);
    RunCommand(ID_DEBUG_GO);
    ExpectMarkAtStop(view, {39, 6});

    // F9 on INIT's M0=0, then F11 into the first command's code.
    Frame().activateWindow();
    view.setFocus();
    view.Apply([](CMEditView& core) { core.PlaceCaret({38, 24}); });
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus() && Action(ID_TOGGLE_BREAKPOINT)->isEnabled(); }));
    QTest::keyClick(&view, Qt::Key_F9);
    ASSERT_TRUE(App().Breakpoints().Manager().Rows().Row(0).Used());
    const std::uint32_t init = App().Debugger().ProgramCounter();
    QTest::keyClick(&view, Qt::Key_F11);
    ASSERT_TRUE(RunUntil([&] { return Stopped() && App().Debugger().ProgramCounter() == init + 1; }));
    ASSERT_TRUE(RunUntil([&] { return Active() && Active()->View().Document().PathName() != path; }));
    EXPECT_TRUE(RunUntil([&] { return view.Core().StatementMark() == std::nullopt; }));

    // F5 in the .ASM's window.
    QWidget& generated = *Active()->View().Widget();
    Frame().activateWindow();
    ASSERT_TRUE(RunUntil([&] { return QApplication::activeWindow() == &Frame(); }));
    generated.setFocus();
    ASSERT_TRUE(RunUntil([&] { return generated.hasFocus(); }));
    Frame().Registry().UpdateAll();
    QTest::keyClick(&generated, Qt::Key_F5);
    ASSERT_TRUE(RunUntil([&] { return Stopped() && App().Debugger().ProgramCounter() != init + 1; }))
        << ::testing::PrintToString(messages->Texts());
    ExpectMarkAtStop(view, {39, 25});
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-breakpoint-stop-after-asm-step"));
}

// The target follows the build target's setting at each session start: an
// ICE session first, ended, then the emulator chosen, and Go starts on it.
TEST_F(LuViewTest, AfterAnIceSessionGoStartsOnTheEmulatorWhenChosen)
{
    testing_pelcon::PelconSimSession pelcon("[Device0]\n");
    LumoView& view = StartBuiltSample();
    ASSERT_TRUE(App().Build()->flags.buildOk);
    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kTargetMode), "ICE");
    RunCommand(ID_STEP_INTO);
    Frame().Registry().UpdateAll();
    Action(ID_STOP_DEBUGGING)->trigger();
    ASSERT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive(); }));

    Source("sample.prj", "[General]\r\nUseEmulator=1\r\n");
    RunCommand(ID_DEBUG_GO);
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kTargetMode), "Simu");
    EXPECT_TRUE(App().Debugger().LuEmulatorMode());
    ExpectMarkAtStop(view, {39, 6});
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// Each emulator session's first stop shows the chip as it stands with
// nothing changed: neither the program counter nor a RAM cell that the
// template's start wrote, in the first session or in one after a session
// that ran on; the next run marks what it changed.
TEST_F(LuViewTest, TheFirstStopOfAnEmulatorSessionShowsNothingChanged)
{
    LumoView& view = StartBuiltSample(true);
    ASSERT_TRUE(App().Build()->flags.buildOk);
    EngineDebugger& debugger = dynamic_cast<EngineDebugger&>(App().Debugger());
    const auto changedCells = [&debugger] {
        std::vector<uint32_t> changed;
        for (uint32_t cell = 0; cell < debugger.IceTarget()->Program()->RamSize(); ++cell) {
            int32_t value = 0;
            int32_t operation = debugger::kWindowRead;
            debugger.IceTarget()->Patches()->RamWindowAccessor(cell, &value, &operation);
            if (operation != 1)
                changed.push_back(cell);
        }
        return changed;
    };

    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        RunCommand(ID_DEBUG_GO);
        ASSERT_EQ(Frame().Panes().Text(StatusPanes::kTargetMode), "Simu");
        ExpectMarkAtStop(view, {39, 6});
        EXPECT_EQ(RedTexts(RegTab()), std::vector<std::string>{}) << RegisterPc();
        EXPECT_EQ(changedCells(), std::vector<uint32_t>{});
        // INIT's commands up to LAMP_OFF: EFLAG=1 writes its cell.
        view.setFocus();
        view.Apply([](CMEditView& core) { core.PlaceCaret({38, 30}); });
        RunCommand(ID_RUN_TO_CURSOR);
        ExpectMarkAtStop(view, {39, 30});
        EXPECT_EQ(RedTexts(RegTab()).size(), 1u) << "the PC moved";
        EXPECT_NE(changedCells(), std::vector<uint32_t>{});
        Frame().Registry().UpdateAll();
        Action(ID_STOP_DEBUGGING)->trigger();
        ASSERT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive() && !App().Debugger().Busy(); }));
    }
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// "Use Software Emulator" chosen in Project Setting before the program built
// anything is the script's own setting: kept in its .prj, and the session
// that F7 and Go then start runs on the emulator.
TEST_F(LuViewTest, TheEmulatorChosenBeforeTheFirstBuildIsKept)
{
    fs::copy_file(fs::path(testsupport::kSourceDir) / "samples/LuDebugging.ini", SharedProgramFolder() / "LuDebugging.ini");
    const std::string path = SampleCopy("sample.lu");
    LumoView& view = StartWith(path, true);
    ASSERT_TRUE(CurrentProject().buildTarget.empty());
    QStringList shownFiles;
    WhenDialogShows<QDialog>([&shownFiles](QDialog& shown) {
        auto& dialog = dynamic_cast<CProjectSettingDlg&>(shown);
        for (const QLineEdit* box : dialog.findChildren<QLineEdit*>())
            shownFiles << box->text();
        QTest::mouseClick(&dialog.UseEmulatorBox(), Qt::LeftButton, {}, QPoint(8, dialog.UseEmulatorBox().height() / 2));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Frame().Registry().UpdateAll();
    Action(ID_PROJECT_SETTINGS)->trigger();
    EXPECT_TRUE(shownFiles.contains(QString::fromStdString((sourceFolder / "sample.bin").string())))
        << shownFiles.join(", ").toStdString();
    EXPECT_EQ(ReadText(sourceFolder / "sample.prj"), "[General]\r\nUseEmulator=1\r\n[Simulator]\r\nUseKeyboard=0\r\n");

    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    view.setFocus();
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    PressF7(view);
    ASSERT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
    QTest::mouseClick(&App().BuildProgress()->FirstButton(), Qt::LeftButton);
    RunCommand(ID_DEBUG_GO);
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kTargetMode), "Simu");
    ExpectMarkAtStop(view, {39, 6});
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// A damaged variable count in LuDebugging.ini is said once the build is
// done; the build itself stays a success.
TEST_F(LuViewTest, ADamagedVariableCountIsSaidAfterASuccessfulBuild)
{
    const std::string path = SampleCopy("sample.lu");
    LumoView& view = StartWith(path);
    std::string settings = ReadText(fs::path(testsupport::kSourceDir) / "debugger/tests/fixtures/LuDebugging.ini");
    settings.replace(settings.find("Count=6"), 7, "Count=2147483647");
    std::ofstream(SharedProgramFolder() / "LuDebugging.ini", std::ios::binary) << settings;
    PressF7(view);
    EXPECT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
    EXPECT_EQ(messages->Texts(),
              std::vector<std::string>{(SharedProgramFolder() / "LuDebugging.ini").string() +
                                       "(3): [Variables] Count=2147483647 is above the limit of 1024 variables; "
                                       "no variables were loaded."});
}

TEST_F(LuViewTest, AddAudioFilesGoInBeforeTheLastKeySection)
{
    struct Case {
        std::string script;
        std::string expected;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"[Key]\r\nK1\r\n[Key]\r\nK2", "[Key]\r\nK1\r\n[files]\r\nA.WAV\r\n[Key]\r\nK2", {}},
        {"[Key]\r\n   [files] ; c\r\nOLD.WAV", "[Key]\r\n   [files] ; c\r\nA.WAV\r\nOLD.WAV", {}},
        // A header on the last line: the names go after it.
        {"[Key]\r\n[files]", "[Key]\r\n[files]\r\nA.WAV", {}},
        {"[Device]\r\nTQ40K12S", "[files]\r\nA.WAV\r\n[Device]\r\nTQ40K12S",
         {"Dose not find [files] section, audio files will add to the beginning of Lu file!"}},
    };
    Start();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string path = Source("song" + std::to_string(i) + ".lu", c.script);
        fs::copy_file(kSamples / "HELLO.WAV", sourceFolder / "A.WAV", fs::copy_options::overwrite_existing);
        IdeDocument* document = App().OpenDocumentFile(path);
        ASSERT_NE(document, nullptr);
        messages->Clear();
        WhenDialogShows<QFileDialog>([this](QFileDialog& dialog) {
            dialog.setDirectory(QString::fromStdString(sourceFolder.Path().string()));
            dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("A.WAV");
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        App().OnIdle(); // the commands follow the opened window
        Action(ID_ADD_AUDIO_FILES)->trigger();
        EXPECT_EQ(ReadText(path), c.expected) << i;
        EXPECT_EQ(messages->Texts(), c.messages) << i;
    }
}

TEST_F(LuViewTest, TheLuAutorunSwitchBuildsTheImage)
{
    const std::string path = SampleCopy("auto.lu");
    Start(ParseCommandLine({path, "-luautorun"}));
    EXPECT_TRUE(fs::exists(sourceFolder / "auto.BIN"));
}


// Reset on the ICE stand-in stands at "@@_INIT": the Lu Memory bar's
// "Memory 4Bit" shows the ICE's RAM shadow from the chip's start address,
// the Lu Variable bar the sample's variables.
TEST_F(LuViewTest, TheLuBarsShowTheIceStateAtTheScriptsStart)
{
    testing_pelcon::PelconSimSession pelcon("[Device0]\n");
    fs::copy_file(fs::path(testsupport::kSourceDir) / "samples/LuDebugging.ini", SharedProgramFolder() / "LuDebugging.ini");
    LumoView& view = StartWith(SampleCopy("sample.lu"), true);
    PressF7(view);
    ASSERT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
    QTest::mouseClick(&App().BuildProgress()->FirstButton(), Qt::LeftButton);
    QTest::keyClick(&view, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] {
        return App().Debugger().SessionActive() && !App().Debugger().Busy() &&
               Frame().Panes().Text(StatusPanes::kRunState) == "Stop";
    }));
    ShowLuBar(ID_VIEW_LU_MEMORY);
    ShowLuBar(ID_VIEW_LU_VARIABLE);
    Frame().Docking()->TabBar(kLuMemoryBar)->SelectTab(0);

    const debugger::IceOperations& ice = *dynamic_cast<EngineDebugger&>(App().Debugger()).IceTarget()->Operations();
    const std::vector<std::string> rows = Rows(Frame().LuViews()->MemoryView(4));
    // The rows the bar has room for.
    ASSERT_GE(rows.size(), 8u);
    for (std::uint32_t n = 0; n < rows.size(); ++n) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "M%u= 0x%X", n, ice.ReadRamShadow(48 + n));
        EXPECT_EQ(rows[n], expected);
    }
    const std::vector<std::string> variables = Rows(Frame().LuViews()->VariableView());
    ASSERT_FALSE(variables.empty());
    EXPECT_EQ(variables[0].substr(0, 4), "M0= ");
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-bars-ice-init"));
}

// Go on the Lu emulator stand-ins: "Memory 4Bit" shows the cells the
// emulator answers from the chip's start address, which the ICE's shadow
// does not follow.
TEST_F(LuViewTest, MemoryFourBitShowsTheEmulatorsRam)
{
    StartBuiltSample(true);
    ASSERT_TRUE(App().Build()->flags.buildOk);
    const auto stopped = [&] {
        return App().Debugger().SessionActive() && !App().Debugger().Busy() &&
               Frame().Panes().Text(StatusPanes::kRunState) == "Stop";
    };
    Frame().Registry().UpdateAll();
    Action(ID_DEBUG_GO)->trigger();
    ASSERT_TRUE(RunUntil(stopped)) << ::testing::PrintToString(messages->Texts());
    ASSERT_TRUE(App().Debugger().LuEmulatorMode());
    ShowLuBar(ID_VIEW_LU_MEMORY);
    Frame().Docking()->TabBar(kLuMemoryBar)->SelectTab(0);

    debugger::LuEmulatorModules& emulator = dynamic_cast<EngineDebugger&>(App().Debugger()).Engine()->Context().hosts.lu;
    const std::vector<std::string> rows = Rows(Frame().LuViews()->MemoryView(4));
    ASSERT_GE(rows.size(), 8u);
    for (std::uint32_t n = 0; n < rows.size(); ++n) {
        std::uint32_t cell = 0xFF;
        ASSERT_TRUE(emulator.SimReadMemory(48 + n, &cell, 1));
        char expected[32];
        std::snprintf(expected, sizeof expected, "M%u= 0x%X", n, cell);
        EXPECT_EQ(rows[n], expected);
    }
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-bars-emulator"));
}

} // namespace
} // namespace shell::testing

// The assembly source window's own commands, driven through its right-click
// menu and its keys as a user would.
#include "testsupport/test_folders.h"
#include "ide_fixture.h"
#include "worker_hold.h"

#include "ide/breakpoints/program_breakpoints.h"
#include "ide/frame/title_tip.h"
#include "ide/documents/mem_dump_view.h"
#include "ide/source_windows/asm_view.h"
#include "ide/tools/search_symbol_dialog.h"

#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "editor/cmedit_doc.h"
#include "editor/debugger_services.h"
#include "editor/edit_line.h"
#include "editor/typing_guard.h"
#include "editor/view_command_ids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

namespace shell::testing {
namespace {

using namespace editor;

// A debugger whose session and key pad the test decides; it records the
// run and watch requests.
struct RecordingServices : DebuggerServices {
    bool SessionActive() override { return session; }
    // Records the key before deciding, so refused keys are listed too. Only `padKey` is answered
    // with 1, which claims the key for the pad and keeps it out of the text.
    int QueueSimKeyEvent(int key, uint32_t flags) override
    {
        keys.emplace_back(key, flags);
        return key == padKey ? 1 : 0;
    }
    void RunToCursor(std::string_view path, int line) override { runTo.emplace_back(path, line); }
    void SetPcToCursor(std::string_view path, int line) override { pcTo.emplace_back(path, line); }
    void AddWatchExpression(std::string_view name) override { watches.emplace_back(name); }

    bool session = false;
    int padKey = 0;
    std::vector<std::pair<int, uint32_t>> keys;
    std::vector<std::pair<std::string, int>> runTo;
    std::vector<std::pair<std::string, int>> pcTo;
    std::vector<std::string> watches;
};

constexpr const char* kProgram = "TQ40K12S\r\nPROGRAM\r\nStart:\r\n        PAGE3\r\n        MOV     M0 #0\r\n"
                                 "Loop:\r\n        JMP     Loop\r\n";

// Runs the program on a source file with `services` as its debugger. A test opens the file with
// `StartWith`, brings up the menu with `RightClick`, which leaves it open, and ends it with
// `Choose` or `CloseMenu`. `View` asks for the active window on each call, so it follows a window
// that took another's place.
class AsmViewTest : public IdeTest {
protected:
    ~AsmViewTest() override
    {
        // `services` is destroyed right after this body, before the `IdeTest` part, so the views
        // must let go of it here. The flag is false when a test has already done so before its own
        // `Stop`, and `App()` is then left alone.
        if (servicesSet_)
            App().Views().SetServices(nullptr);
        // The guard is shared by the whole program, and a test may have given it a clock that
        // reads a local variable. A fresh guard drops that clock before the next test.
        ProgramTypingGuard() = TypingGuard();
    }

    // Opens `path` through the command line and answers its view once it has the keyboard focus.
    // The frame has to be the active window first: a widget in an inactive window does not get the
    // focus, and the key tests depend on it.
    AsmView& StartWith(const std::string& path)
    {
        Start(ParseCommandLine({path}));
        App().Views().SetServices(&services);
        servicesSet_ = true;
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        AsmView& view = View();
        view.setFocus();
        EXPECT_TRUE(RunUntil([&] { return view.hasFocus(); }));
        return view;
    }
    // The reference cast throws std::bad_cast when the active window holds another kind of view,
    // which ends the test instead of going on with a wrong one.
    AsmView& View() { return dynamic_cast<AsmView&>(Active()->View()); }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        const CMEditDoc& document = View().Core().Document();
        for (int i = 0; i < document.LineCount(); ++i)
            lines.emplace_back(document.Line(i).text);
        return lines;
    }
    // Line and column count from 0, while the run commands report lines from 1.
    void PutCaret(int line, int column = 0)
    {
        View().Apply([=](CMEditView& core) { core.PlaceCaret({line, column}); });
    }

    // Right-clicks the cell and answers the menu that comes up (its texts
    // as shown), keeping it up until `Choose` or `CloseMenu`.
    QStringList RightClick(CellPosition cell)
    {
        AsmView& view = View();
        const QPoint at = view.PointOf(cell);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
        // `sendEvent` runs the handler before it returns. The wait that follows covers a menu that
        // becomes visible only later.
        QApplication::sendEvent(view.viewport(), &event);
        // The condition also stores the menu it finds. If the wait gives up, `menu_` is null and
        // the answer is an empty list.
        EXPECT_TRUE(RunUntil([this] { return (menu_ = ShownPopup()) != nullptr; }));
        QStringList texts;
        if (!menu_)
            return texts;
        // A separator becomes an empty string, so the expected lists check the grouping as well as
        // the order.
        for (QAction* action : menu_->actions())
            texts << (action->isSeparator() ? QString() : action->text());
        return texts;
    }
    static QMenu* ShownPopup()
    {
        // The view creates its menu itself, so the test has to look for it among the application's
        // top-level widgets and takes the first visible one.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
                return menu;
        return nullptr;
    }
    // Clicks the entry as a user would, then waits until the menu is hidden or deleted. The focus
    // is put back on the active view afterwards so that later keys reach it. A failed ASSERT here
    // leaves this helper only; the calling test carries on.
    void Choose(int id)
    {
        ASSERT_NE(menu_, nullptr);
        QAction* item = Action(id);
        ASSERT_TRUE(item->isEnabled()) << id;
        // The position is looked up by the action object, so the menu must hold the very action
        // that `Action` answers. For one it does not hold, Qt gives an empty rectangle and the
        // click would miss the entry.
        QTest::mouseClick(menu_, Qt::LeftButton, {}, menu_->actionGeometry(item).center());
        EXPECT_TRUE(RunUntil([this] { return !menu_ || !menu_->isVisible(); }));
        Frame().activateWindow();
        RunUntil([&] { return QApplication::activeWindow() == &Frame(); });
        if (Active())
            Active()->View().Widget()->setFocus();
    }
    void CloseMenu()
    {
        if (menu_)
            menu_->close();
        RunUntil([this] { return !menu_ || !menu_->isVisible(); });
    }

    // The program folder's DLL folder with a copy of the generator (it reads
    // its text beside itself) and the built libraries.
    void UseOwnGeneratorFolder(const std::optional<std::string>& text)
    {
        // The folder is rebuilt from nothing on each call, so no text of an earlier call survives.
        // Without `text` the generator finds none.
        const fs::path built = fs::path(testsupport::kProgramDir) / "DLL";
        const fs::path own = programFolder / "DLL";
        fs::remove_all(own);
        fs::create_directory(own);
        // Only the generator is a real copy: through a link, a program that resolves its own path
        // would end up in the built folder. The text file there is skipped, so the only one
        // present is the one a test writes.
        for (const auto& entry : fs::directory_iterator(built)) {
            if (entry.path().filename() == "tollen")
                fs::copy_file(entry.path(), own / "tollen");
            else if (entry.path().filename() != "tollen.txt")
                fs::create_symlink(entry.path(), own / entry.path().filename());
        }
        if (text)
            programFolder.Write("DLL/tollen.txt", *text);
    }

    RecordingServices services;
    // Turns null by itself when the menu is deleted, which the waits in `Choose` and `CloseMenu`
    // count as closed.
    QPointer<QMenu> menu_;
    bool servicesSet_ = false;
};

// The only test that uses the map's real name (the stand-in writes to it),
// so that no two runs of the suite's tests meet there.
TEST_F(AsmViewTest, TheCodeGeneratorInsertsItsTextAtTheCaretLineAsOneUndoStep)
{
    UseOwnGeneratorFolder("NOP\nRET\n"); // a Linux program's line ends
    StartWith(Source("gen.asm", "one\r\ntwo\r\nthree\r\nfour\r\n"));
    PutCaret(2);
    EXPECT_EQ(RightClick({2, 1}), (QStringList{"Cut", "Copy", "Paste", "", "Go to &Definition", "",
                                              "Insert/Remove Breakpoint", "", "Display by binary format",
                                              "Properties", "Code &Generator"}));
    EXPECT_TRUE(testsupport::SaveScreenshot(*menu_, "asm-view-context-menu"));
    Choose(ID_CODE_GENERATOR);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", "NOP", "RET", "three", "four"}));
    EXPECT_TRUE(Frame().isEnabled());
    // Linux shows POSIX shared memory as files under /dev/shm, so a missing file means that the
    // map was removed after the run.
    EXPECT_FALSE(fs::exists("/dev/shm/VRL_MMFSharedData"));
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "asm-view-generated"));
    // A single Ctrl+Z has to take back both inserted lines.
    QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", "three", "four"}));

    // The frame is closed to input while the generator runs; the keyboard
    // then goes back to the window that had it.
    View().setFocus();
    ASSERT_TRUE(RunUntil([&] { return View().hasFocus(); }));
    // Brings the action's state up to date first, because `trigger` does nothing on a disabled
    // action.
    Frame().Registry().UpdateAll();
    // Triggered directly, not through `Choose`, which sets the focus itself and would hide whether
    // the command gave it back.
    Action(ID_CODE_GENERATOR)->trigger();
    EXPECT_EQ(QApplication::focusWidget(), &View());
    QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
    // Two insertions and two undos leave nothing to undo, so neither insertion took more than one
    // step.
    EXPECT_FALSE(View().Core().Buffer().CanUndo());
    // The services are taken back while the application still runs. Clearing the flag keeps the
    // destructor from asking for it again after `Stop`.
    App().Views().SetServices(nullptr);
    servicesSet_ = false;
    Stop();

    // No text, or no generator: the document stays as it was, without an undo step.
    for (bool generator : {true, false}) {
        // The first round has a generator without its text, the second has neither.
        UseOwnGeneratorFolder(std::nullopt);
        if (!generator)
            fs::remove(programFolder / "DLL" / "tollen");
        AsmView& view = StartWith(Source("same.asm", "one\r\ntwo\r\n"));
        PutCaret(1);
        RightClick({1, 0});
        Choose(ID_CODE_GENERATOR);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two"})) << generator;
        EXPECT_FALSE(view.Core().Buffer().CanUndo());
        EXPECT_FALSE(View().Core().Document().IsModified());
        App().Views().SetServices(nullptr);
        servicesSet_ = false;
        Stop();
    }
    EXPECT_FALSE(fs::exists("/dev/shm/VRL_MMFSharedData"));
    // The failed runs are silent as well: none of them put up a message.
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(AsmViewTest, AfterABuildALabelOffersItsDefinition)
{
    const std::string path = Source("labels.asm", kProgram);
    StartWith(path);
    // Before any build no word names a symbol.
    EXPECT_TRUE(RightClick({6, 17}).contains("Go to &Definition"));
    CloseMenu();

    // The checks below rely on the build being over when the command returns.
    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    ASSERT_TRUE(App().Build()->flags.buildOk) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(CurrentProject().buildTarget, path);
    PutCaret(0);
    const QStringList texts = RightClick({6, 17}); // "Loop" of "JMP Loop"
    EXPECT_TRUE(texts.contains("Go to &Definition of Loop")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.join('|').contains("Watch"));
    Choose(ID_GOTO_DEFINITION);
    EXPECT_TRUE(RunUntil([&] { return View().Core().Caret().line == 5; })) << View().Core().Caret();

    // During a session the menu is "View-Simu", and the watch takes the name.
    services.session = true;
    // The same cell is clicked again, so only the session accounts for the changed entries.
    const QStringList simu = RightClick({6, 17});
    EXPECT_TRUE(simu.contains("Add to &Watch of Loop")) << simu.join('|').toStdString();
    EXPECT_TRUE(simu.contains("Run to Cursor"));
    Choose(ID_ADD_TO_WATCH);
    EXPECT_EQ(services.watches, std::vector<std::string>{"Loop"});
}

// The worker owns the symbol table while it builds: the menu still comes
// up, without the symbol's entries.
TEST_F(AsmViewTest, ARightClickDuringABuildOffersNoDefinition)
{
    // The worker is held at the include, when "Loop" is in its table.
    Source("empty.inc", "\r\n");
    const std::string path = Source("labels.asm", std::string(kProgram) + "        INCLUDE empty.inc\r\n");
    StartWith(path);
    // This first build puts "Loop" in the symbol table. The missing name in the second build's
    // menu is then due to the running worker, not to an unknown symbol.
    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    ASSERT_TRUE(App().Build()->flags.buildOk) << ::testing::PrintToString(messages->Texts());

    WorkerHold hold(*App().ProgressRelay(), "empty.inc");
    QStringList during;
    // This only hands over the function. It runs during the dispatch below, when the worker comes
    // to the include, so what it captures must live until then.
    hold.WhileHeld([&] {
        during = RightClick({6, 17});
        CloseMenu();
    });
    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    // Had the worker not come to the include, the function would not have run during a build and
    // `during` would prove nothing.
    ASSERT_TRUE(hold.Reached());
    EXPECT_FALSE(during.isEmpty());
    EXPECT_TRUE(during.contains("Go to &Definition")) << during.join('|').toStdString();
    EXPECT_TRUE(App().Build()->flags.buildOk);
    // Once the build has ended the symbol is offered again.
    EXPECT_TRUE(RightClick({6, 17}).contains("Go to &Definition of Loop"));
    CloseMenu();
}

TEST_F(AsmViewTest, CtrlBreakStopsARunningBuild)
{
    Source("empty.inc", "\r\n");
    StartWith(Source("labels.asm", std::string(kProgram) + "        INCLUDE empty.inc\r\n"));
    WorkerHold hold(*App().ProgressRelay(), "empty.inc");
    bool stopRequested = false;
    hold.WhileHeld([&] {
        Frame().activateWindow();
        RunUntil([&] { return QApplication::activeWindow() == &Frame(); });
        // Refreshes the command states while the build is running, since the shortcut of a
        // disabled action does not fire.
        Frame().Registry().UpdateAll();
        QTest::keyClick(&Frame(), Qt::Key_Pause, Qt::ControlModifier);
        // Read while the worker is still held, so the request comes from the key and not from the
        // end of the build.
        stopRequested = App().ProgressRelay()->StopRequested();
    });
    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    ASSERT_TRUE(hold.Reached());
    EXPECT_TRUE(stopRequested);
    // A stopped build counts as a failed one.
    EXPECT_FALSE(App().Build()->flags.buildOk);
}

// Exit during a build stops it first; the frame closes once the worker ended.
TEST_F(AsmViewTest, ExitDuringABuildStopsItAndClosesAfterIt)
{
    Source("empty.inc", "\r\n");
    StartWith(Source("labels.asm", std::string(kProgram) + "        INCLUDE empty.inc\r\n"));
    WorkerHold hold(*App().ProgressRelay(), "empty.inc");
    bool stopRequested = false;
    // No count of closed frames can be -1, so a 0 after the build shows both that the function ran
    // and that the frame was still open then.
    int closedDuring = -1;
    hold.WhileHeld([&] {
        Action(ID_APP_EXIT)->trigger();
        stopRequested = App().ProgressRelay()->StopRequested();
        closedDuring = framesClosed;
    });
    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    ASSERT_TRUE(hold.Reached());
    EXPECT_TRUE(stopRequested);
    EXPECT_EQ(closedDuring, 0);
    // The close that was put off is carried out after the build, so it is waited for, not expected
    // at once.
    EXPECT_TRUE(RunUntil([&] { return framesClosed == 1; }));
}

TEST_F(AsmViewTest, SearchSymbolListsTheBuiltLabelsAndShowsTheChosenOnesLine)
{
    const std::string path = Source("labels.asm", kProgram);
    StartWith(path);
    EXPECT_TRUE(OpenedMenu("&Debug").contains("Search Lable"));
    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    ASSERT_TRUE(App().Build()->flags.buildOk) << ::testing::PrintToString(messages->Texts());
    // The idle pass updates the action's enabled state after the build.
    App().OnIdle();
    ASSERT_TRUE(Action(ID_SEARCH_SYMBOL)->isEnabled());

    // The chosen text, and the line the caret is on after OK (an unknown
    // name leaves it where it was).
    const struct {
        const char* text;
        int line;
    } cases[] = {{"Loop", 5}, {"Nowhere", 0}};
    for (const auto& c : cases) {
        PutCaret(0);
        // Has to be in place before the trigger below, as it fills in and accepts the dialog when
        // that appears.
        WhenDialogShows<QDialog>([&](QDialog& shown) {
            auto& dialog = dynamic_cast<SearchSymbolDialog&>(shown);
            QStringList names;
            for (int i = 0; i < dialog.SymbolList().count(); ++i)
                names << dialog.SymbolList().itemText(i);
            // Sorted here, so the check does not depend on the order in which the dialog lists the
            // symbols.
            names.sort();
            EXPECT_EQ(names, (QStringList{"Loop", "Start"}));
            EXPECT_EQ(dialog.SymbolList().currentIndex(), 0);
            // Mode 0 names no option, so neither box is offered.
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                EXPECT_FALSE(box->isVisibleTo(&dialog));
            // "Nowhere" is not in the list; an editable combo box takes such a text as if it had
            // been typed.
            dialog.SymbolList().setCurrentText(c.text);
            EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "search-symbol"));
            dialog.accept();
        });
        Action(ID_SEARCH_SYMBOL)->trigger();
        EXPECT_TRUE(RunUntil([&] { return View().Core().Caret().line == c.line; }))
            << c.text << " " << View().Core().Caret();
    }
}

TEST_F(AsmViewTest, KeysGoToTheKeyPadFirstAndTheRunCommandsTakeTheCaretLine)
{
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "line" + std::to_string(i) + "\r\n";
    const std::string path = Source("keys.asm", text);
    AsmView& view = StartWith(path);
    services.padKey = Qt::Key_Q;
    QTest::keyClicks(&view, "qw");
    // The pad claims Q, so of "qw" only the "w" is typed, in front of "line0".
    EXPECT_EQ(Lines().front(), "wline0");
    // Two keys with a press and a release each give four records: the first is the press of Q, the
    // second its release.
    ASSERT_GE(services.keys.size(), 4u);
    EXPECT_EQ(services.keys[0].first, Qt::Key_Q);
    EXPECT_EQ(services.keys[1].second & kKeyReleased, kKeyReleased);

    PutCaret(9);
    App().OnIdle();
    EXPECT_FALSE(Action(ID_RUN_TO_CURSOR)->isEnabled()) << "no build yet";
    // The text is no program that could be built, so the flag is set by hand. The next idle pass
    // then enables the commands whose shortcuts follow.
    App().Build()->flags.buildOk = true;
    App().OnIdle();
    QTest::keySequence(&view, QKeySequence("Ctrl+F10"));
    QTest::keySequence(&view, QKeySequence("F12"));
    EXPECT_EQ(services.runTo, (std::vector<std::pair<std::string, int>>{{path, 10}}));
    EXPECT_EQ(services.pcTo, (std::vector<std::pair<std::string, int>>{{path, 10}}));
    // F9 reaches the breakpoint toggle; the test's build set no code on the line.
    App().Breakpoints().UpdateBreakpointFiles(true);
    QTest::keySequence(&view, QKeySequence("F9"));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Can't break here !!!"});
    messages->Clear();

    // Display by binary format waits for the changes to be saved; Properties
    // shows the path in the title tip.
    RightClick({9, 0});
    // The "w" typed above is still unsaved.
    EXPECT_FALSE(Action(ID_DISPLAY_BINARY)->isEnabled());
    Choose(ID_PROPERTIES);
    // The command only posts the text, and the idle pass shows it, so one has to run before the
    // tip is read.
    App().OnIdle();
    ASSERT_NE(App().TitleTip(), nullptr);
    EXPECT_EQ(App().TitleTip()->Text(), QString::fromStdString(path));
}

TEST_F(AsmViewTest, TheTypingGuardDropsTheBurstAfterARun)
{
    std::chrono::milliseconds now{0};
    // The clock reads `now` by reference, so time stands still until the test moves it and no real
    // waiting is needed.
    ProgramTypingGuard().SetClock([&now] { return std::chrono::steady_clock::time_point(now); });
    AsmView& view = StartWith(Source("guard.asm", "\r\n"));
    StartTypingGuard();
    // The keys are 1, 2, 3 and 7, each time divided by 300. The first three are dropped. The 7
    // gets through, 2100 ms after the guard started and 1200 ms after the key before it.
    for (int at : {300, 600, 900, 2100}) {
        now = std::chrono::milliseconds(at);
        QTest::keyClicks(&view, QString::number(at / 300));
    }
    EXPECT_EQ(Lines().front(), "7");
}

TEST_F(AsmViewTest, AssemblyBuildsOnlyAnAssemblySource)
{
    // The same text builds in the tests above as an .asm file, so only the file's name can make
    // the difference here.
    const std::string include = Source("x.inc", kProgram);
    StartWith(include);
    // Emptied first, so that a target set by the command would show.
    CurrentProject().buildTarget.clear();
    // The command still counts as handled although no build runs.
    EXPECT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    EXPECT_EQ(CurrentProject().buildTarget, "");
    EXPECT_FALSE(App().Build()->flags.buildRan);
}

TEST_F(AsmViewTest, DisplayByBinaryFormatReopensTheFileAsADump)
{
    const std::string path = Source("image.asm", "ABCDEFGH\r\n");
    StartWith(path);
    // Kept for comparison only; the pointer is not followed after the window has been replaced.
    ChildFrame* before = Active();
    RightClick({0, 0});
    Choose(ID_DISPLAY_BINARY);
    EXPECT_TRUE(RunUntil([&] { return Active() && Active() != before; }));
    // A second wait, because the old window may still be in the list when the new one is already
    // active.
    EXPECT_TRUE(RunUntil([&] { return Client().subWindowList().size() == 1; }));
    EXPECT_EQ(Active()->Document().PathName(), path);
    EXPECT_FALSE(Active()->View().IsAsmView());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "asm-view-binary"));

    // The dump: bytes, then 32-bit words from its menu; never saved, no editing.
    auto& dump = dynamic_cast<MemDumpView&>(Active()->View());
    // Ten bytes: A to H are 41 to 48, and the line end adds 0D 0A.
    EXPECT_EQ(dump.Model().RowText(0), "0000  41 42 43 44 45 46 47 48 0D 0A");
    std::unique_ptr<QMenu> menu(dump.MakeContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QString() : action->text() + (action->isChecked() ? "*" : ""));
    EXPECT_EQ(texts, (QStringList{"Byte Format*", "Short Hex Format", "Long Hex Format", "", "Display by text format"}));
    // The index counts entries from 0, so 2 is "Long Hex Format".
    menu->actions()[2]->trigger();
    // The words are little-endian: the bytes 41 42 43 44 read as 44434241. The last two bytes fill
    // no word and are not in this row.
    EXPECT_EQ(dump.Model().RowText(0), "0000  44434241 48474645");
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "binary-dump-long"));
    // The editing and saving actions are checked after an idle pass, which sets their state for
    // the dump now active.
    App().OnIdle();
    for (int id : std::initializer_list<int>{ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO})
        EXPECT_FALSE(Action(id)->isEnabled()) << id;

    // Back to the text editor in the dump's place. The menu is the dump
    // view's child and goes with it; the closed source window goes first.
    ChildFrame* shown = Active();
    // `release` gives up the test's ownership, as the menu would otherwise be deleted twice. Index
    // 4 is "Display by text format", the separator at 3 being counted.
    QAction* text = menu.release()->actions()[4];
    // Carries out the pending `deleteLater` calls now, so the old source window is gone before the
    // next switch starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    text->trigger();
    EXPECT_TRUE(RunUntil([&] { return Active() && Active() != shown && Client().subWindowList().size() == 1; }));
    EXPECT_TRUE(Active()->View().IsAsmView());
    EXPECT_EQ(Active()->Document().PathName(), path);
}

TEST_F(AsmViewTest, AnEmptyBinaryFileOpensAsAnEmptyDump)
{
    const std::string path = Source("empty.bin", "");
    StartWith(Source("image.asm", "NOP\r\n"));
    ASSERT_NE(App().OpenDocumentFile(path), nullptr);
    auto& dump = dynamic_cast<MemDumpView&>(Active()->View());
    EXPECT_EQ(dump.Model().ItemCount(), 0u);
    // With nothing to show there is no menu either. The temporary pointer would delete one if it
    // came.
    EXPECT_EQ(std::unique_ptr<QMenu>(dump.MakeContextMenu()), nullptr);
}

} // namespace
} // namespace shell::testing

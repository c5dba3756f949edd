/*
 * Drives the IDE's main frame through its own commands, keys and mouse clicks, then checks what
 * the user sees: titles, menus, status panes, the title tip, toolbar actions and dialogs. Sources
 * and INI text go to the fixture's folders before the application starts, and results are read
 * back from the frame, the active document, the recorded message boxes or the files on disk.
 * Answers to a dialog are installed before the action that opens it, because the checks after the
 * trigger rely on the dialog having finished. Work left to the event loop or the idle pass is
 * driven with RunUntil or OnIdle before it is checked.
 */
#include "testsupport/test_folders.h"
#include "ide_fixture.h"

#include "ide/documents/mem_dump_view.h"
#include "ide/frame/title_tip.h"
#include "ide/menus/frame_toolbars.h"
#include "ide/source_windows/source_view.h"

#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "dialogs/edit_value.h"
#include "editor/view_command_ids.h"
#include "ide_core/edit_cell_size.h"
#include "ide_core/run_state.h"
#include "paths/app_message.h"
#include "settings/recent_file_list.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QToolBar>
#include <QLineEdit>
#include <QListView>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

namespace shell::testing {
namespace {

class MainFrameTest : public IdeTest {};

TEST_F(MainFrameTest, WithoutAFileTheFrameIsMaximisedWithFileAndHelp)
{
    Start();
    EXPECT_TRUE(Frame().isMaximized());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("VARLO40K - Demo"));
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Help"}));
    EXPECT_EQ(OpenedMenu("&File"), (QStringList{"&New", "&Open...", "New Project ...", "Open Project ...", "",
                                                "Recent File", "", "E&xit"}));
    EXPECT_EQ(Action(ID_FILE_NEW)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_FALSE(Action(ID_FILE_MRU_FILE1)->isEnabled());
    EXPECT_TRUE(Action(ID_FILE_OPEN)->isEnabled());
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kMessage), "Ready");
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "frame-empty"));
}

// The window shows before the file of the command line (which may be large)
// is read; the file opens from the event loop once the window was painted.
TEST_F(MainFrameTest, TheWindowShowsBeforeTheFileOfTheCommandLineOpens)
{
    const std::string path = Source("first.asm");
    // Returns with the file still waiting: no child window exists yet and StartUpPending holds
    // until the event loop has run, which RunUntil does below.
    ASSERT_TRUE(StartBeforeEventLoop(ParseCommandLine({path})));
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Client().subWindowList().isEmpty());
    EXPECT_TRUE(App().StartUpPending());

    ASSERT_TRUE(RunUntil([&] { return !App().StartUpPending(); }));
    EXPECT_FALSE(App().StartUpFailed());
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->Document().PathName(), path);
}

// The library checks wait for the window too; one that fails shows its
// message and ends the program from the event loop.
TEST_F(MainFrameTest, AFailedLibraryCheckEndsTheStartAfterTheWindowShowed)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string message;
    };
    // A library once bound stays bound for the process: vawen is missing
    // from a program folder that no library was ever loaded from.
    const platform::TemporaryFolder unbound;
    // The order of the rows matters. The vawen row must run before any start in this test could
    // bind the library from the new folder, and the second row has to undo the folder change of
    // the first.
    const Case cases[] = {
        {"vawen cannot be bound",
         [&] {
             // Copies the regular files only, so the subfolders and the libraries in them stay
             // behind. The DLL folder is then created empty, which makes the load of vawen fail
             // while the rest of the program folder is in place.
             for (const fs::directory_entry& file : fs::directory_iterator(programFolder.Path()))
                 if (file.is_regular_file())
                     fs::copy_file(file.path(), unbound / file.path().filename());
             fs::create_directory(unbound / "DLL");
             platform::SetProgramFolder(unbound.Path());
         },
         "error A000243: failed to load vawen.DLL"},
        {"a library date differs",
         [&] {
             // Back to the fixture's folder, where vawen can be bound, so that the start gets as
             // far as the date check.
             platform::SetProgramFolder(programFolder.Path());
             std::ofstream(programFolder / "VARLO40K.INI", std::ios::app) << "\r\n[DATE]\r\nTQ40K.H=13/45\r\n";
         },
         "The date of Lib file is error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        // The counter runs on across the rows, so the check below compares with its value before
        // this start and expects exactly one more closed frame.
        const int closed = framesClosed;
        ASSERT_TRUE(StartBeforeEventLoop());
        EXPECT_TRUE(Frame().isVisible());
        EXPECT_TRUE(App().StartUpPending());
        ASSERT_TRUE(RunUntil([&] { return !App().StartUpPending(); }));
        EXPECT_TRUE(App().StartUpFailed());
        EXPECT_EQ(framesClosed, closed + 1);
        // Must stop the test when no message came, since back() on an empty list is undefined.
        ASSERT_FALSE(messages->Texts().empty());
        // Compares only the beginning of the message, so text after the expected part is allowed.
        // A shorter message still fails, because substr then returns all of it.
        EXPECT_EQ(messages->Texts().back().substr(0, c.message.size()), c.message);
        Stop();
    }
}

TEST_F(MainFrameTest, TheVersionTextOfTheTitleAndOfEveryMessageCaption)
{
    struct Case {
        const char* ini;
        const char* title;
        const char* caption;
    };
    // With VERSION=0.01 the text comes from TITLE, as \"Demo\" and \"V2\" in the first and last
    // rows. With VERSION=1.0 the TITLE is passed over and \"0.01\" is shown. TITLENAME replaces
    // \"VARLO40K\" in the window title but leaves the message caption's product name alone.
    const Case cases[] = {
        {"[INI]\r\nVERSION=0.01\r\nTITLE=Demo\r\n", "VARLO40K - Demo", "Varlo Developer Studio [Demo]"},
        {"[INI]\r\nVERSION=1.0\r\nTITLE=V2\r\n", "VARLO40K - 0.01", "Varlo Developer Studio [0.01]"},
        {"[INI]\r\nVERSION=0.01\r\nTITLE=V2\r\nTITLENAME=Bench\r\n", "Bench - V2", "Varlo Developer Studio [V2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        // Replaces the whole INI file before Start, so nothing of the previous row is left when
        // this row's frame is made.
        programFolder.Write("VARLO40K.INI", c.ini);
        Start();
        EXPECT_EQ(Frame().windowTitle().toStdString(), c.title);
        AppMessageBox("text");
        EXPECT_EQ(messages->Messages().back().caption, c.caption);
        Stop();
    }
}

TEST_F(MainFrameTest, TheDemoOpensMaximisedAndTheMenuBarFollowsTheActiveWindow)
{
    const std::string demo = Source("demo.asm", ReadText(std::string(testsupport::kSourceDir) + "/samples/demo/demo.asm"));
    // Code page 936 text, tabs at every 8 columns.
    const std::string chinese = Source("chinese.asm", "; \xd1\xdd\xca\xbe\r\n\tMOV\tA #1\r\n");
    const std::string lu = Source("voice.lu", "[DEVICE]\r\n");
    // The length is given explicitly: three control bytes, a blank and ten letters make 14. The
    // blank also ends the \\x03 escape, which would otherwise take the following letters A to F as
    // further hexadecimal digits.
    const std::string bin = Source("demo.bin", std::string("\x01\x02\x03 ABCDEFGHIJ", 14));
    const std::string other = Source("notes.txt", "notes\r\n");
    Start(ParseCommandLine({demo}));

    ASSERT_NE(Active(), nullptr);
    EXPECT_TRUE(Active()->isMaximized());
    EXPECT_EQ(Active()->Document().PathName(), demo);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("VARLO40K - Demo - demo.asm"));
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Edit", "&View", "&Debug", "&Output", "&Window", "&Help"}));
    EXPECT_TRUE(Frame().AssemblyView());
    EXPECT_FALSE(App().LuMode());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "frame-demo"));
    Frame().ShowCaretPosition(4, 9);
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kCaret), " Ln      10, Col 5 ");

    App().OpenDocumentFile(chinese);
    auto& view = static_cast<SourceView&>(Active()->View());
    // As painted: tabs expanded, one blank cell after the text.
    EXPECT_EQ(view.Core().PaintLine(0).expanded, "; \xd1\xdd\xca\xbe ");
    // The leading tab fills columns 0 to 7. MOV ends at column 10, so the second tab adds five
    // blanks to reach column 16.
    EXPECT_EQ(view.Core().PaintLine(1).expanded, "        MOV     A #1 ");

    // Each template by its extension; an unknown one takes the assembly template.
    const std::pair<std::string, int> opens[] = {{lu, 1522}, {bin, 356}, {other, 284}};
    // The template's resource number also identifies the installed menu, so one number checks
    // both. Lu mode must go on with the .lu file and off again with the next one.
    for (const auto& [path, resource] : opens) {
        SCOPED_TRACE(path);
        ASSERT_NE(App().OpenDocumentFile(path), nullptr);
        EXPECT_EQ(Active()->Document().Template()->Resource(), resource);
        EXPECT_EQ(Frame().Menus().Installed(), resource);
        EXPECT_EQ(App().LuMode(), resource == 1522);
    }
    // The .lu file is already open but the notes window is active, so this checks that the menu
    // changes back when an earlier document is activated.
    App().OpenDocumentFile(lu);
    EXPECT_EQ(Frame().Menus().Installed(), 1522);
    EXPECT_EQ(OpenedMenu("&File").mid(7, 3), (QStringList{"", "Close Project", ""}));
    // The .lu window is active now, so the dump is reached through its template. Only one .bin
    // file was opened, which makes front() that document.
    IdeDocument& dumped = *App().DocManager().FindTemplate(356)->Documents().front();
    const auto& dump = dynamic_cast<MemDumpView&>(dumped.Frames().front()->View());
    // One item per byte of demo.bin. The first row begins with the address, then 01 02 03, 20 for
    // the blank and 41 for the letter A.
    EXPECT_EQ(dump.Model().ItemCount(), 14u);
    EXPECT_EQ(dump.Model().RowText(0).substr(0, 20), "0000  01 02 03 20 41");

    // Closing every window brings back the frame's own menu.
    App().CloseAllDocumentWindows();
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Help"}));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("VARLO40K - Demo"));
}

TEST_F(MainFrameTest, OpeningAnOpenFileInAnotherCaseBringsUpItsWindow)
{
    const std::string demo = Source("demo.asm");
    const std::string second = Source("second.asm");
    Start(ParseCommandLine({demo}));
    App().OpenDocumentFile(second);
    ASSERT_EQ(Client().subWindowList().size(), 2);

    // File > Open, the path typed in capitals. The dialog's filters match
    // without case: the assembly filter shows an upper-case .ASM too.
    Source("UPPER.ASM");
    bool upperListed = false;
    // Installed before the trigger, because the dialog is worked from inside it; upperListed is
    // already set when the trigger returns.
    WhenDialogShows<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(QString::fromStdString(sourceFolder.Path().string()));
        auto* list = dialog.findChild<QListView*>("listView");
        // The file dialog fills its list in the background, so the rows are looked for repeatedly,
        // for up to five seconds, while events are processed.
        upperListed = list && WaitProcessingEvents([&] {
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row) {
                if (list->model()->index(row, 0, root).data().toString() == "UPPER.ASM")
                    return true;
            }
            return false;
        }, std::chrono::seconds(5));
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->clear();
        QTest::keyClicks(name, "DEMO.ASM");
        QTest::keyClick(name, Qt::Key_Return);
    });
    Action(ID_FILE_OPEN)->trigger();
    EXPECT_TRUE(upperListed);
    EXPECT_EQ(Client().subWindowList().size(), 2);
    // The document keeps the path it was first opened with, not the capitals typed in the dialog.
    EXPECT_EQ(Active()->Document().PathName(), demo);

    // IDE notification 7 does the same.
    App().OpenDocumentFile(second);
    // The second file was activated just before, so finding demo.asm active again proves that the
    // notification switched windows. The path uses a third spelling.
    Frame().OnIdeNotify(IdeNotification{IDN_ACTIVATE_FILE, 0, 0, (sourceFolder / "Demo.Asm").string()});
    EXPECT_EQ(Active()->Document().PathName(), demo);
    EXPECT_EQ(Client().subWindowList().size(), 2);
}

TEST_F(MainFrameTest, ARecentEntryWhoseFileVanishedGoesWhenChosen)
{
    const std::string kept = Source("kept.asm");
    const std::string gone = Source("gone.asm");
    Start();
    App().OpenDocumentFile(kept);
    App().OpenDocumentFile(gone);
    App().CloseAllDocumentWindows();
    // Removed only after both files were opened and their windows closed, so the recent list still
    // holds an entry whose file no longer exists.
    fs::remove(gone);
    // Entries 0 to 3 are the New and Open commands and 4 is a separator, so the recent files start
    // at 5, the last opened first.
    const QStringList file = OpenedMenu("&File");
    ASSERT_GE(file.size(), 7);
    EXPECT_TRUE(file[5].startsWith("&1 ") && file[5].endsWith("gone.asm")) << file[5].toStdString();
    EXPECT_TRUE(file[6].startsWith("&2 ") && file[6].endsWith("kept.asm")) << file[6].toStdString();
    ASSERT_EQ(RecentFileList()->operator[](0), gone);

    // The failed open removes the entry and kept.asm moves up to the first place. The same command
    // therefore opens kept.asm when it is triggered again below.
    Action(ID_FILE_MRU_FILE1)->trigger();
    EXPECT_EQ((*RecentFileList())[0], kept);
    EXPECT_EQ(messages->Texts().back(), "Can't open the file " + gone);
    Action(ID_FILE_MRU_FILE1)->trigger();
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->Document().PathName(), kept);
}

TEST_F(MainFrameTest, StatusPanesFollowTheIdlePasses)
{
    Start(ParseCommandLine({Source("demo.asm")}));
    QWidget* view = Active()->View().Widget();
    Frame().activateWindow();
    // The Insert key below is meant for the source view, so the frame has to be active before the
    // view takes the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    view->setFocus();
    SetRunState(3);
    QTest::keyClick(view, Qt::Key_Insert);
    // The idle pass runs when the event loop is about to wait.
    EXPECT_TRUE(RunUntil([&] { return Frame().Panes().Text(StatusPanes::kRunState) == "Halt !"; }));
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kOverwrite), "OVR");
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kTargetMode), "");
    SetRunState(42);
    App().OnIdle();
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kRunState), "Halt !") << "a value without a text changes nothing";
    // Unlike 42, state 0 has a text of its own, an empty one, so it clears the pane. The second
    // Insert likewise switches overwrite off again.
    SetRunState(0);
    QTest::keyClick(view, Qt::Key_Insert);
    App().OnIdle();
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kRunState), "");
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kOverwrite), "");
}

TEST_F(MainFrameTest, TheTitleTipComesWithAnIdlePassAndGoesAfterASecond)
{
    Start();
    // Posting only leaves the text for the next idle pass, which shows the tip. The carriage
    // return in it becomes a line feed.
    App().PostTitleTip("first line\rsecond");
    App().OnIdle();
    ASSERT_TRUE(App().TitleTip()->IsVisible());
    EXPECT_EQ(App().TitleTip()->Text(), "first line\nsecond");
    EXPECT_TRUE(RunUntil([&] { return !App().TitleTip()->IsVisible(); }));
}

TEST_F(MainFrameTest, TheTitleTipFitsItsTextAndAClickHidesItAndStillActs)
{
    Start();
    CTitleTip& tip = *App().TitleTip();
    tip.ShowTitleTip("abc", QRect(10, 20, 5, 5));
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A negative right bearing means that a glyph reaches beyond its advance width. A bearing of
    // -2 gives an overhang of 2, while a positive one gives 0.
    const int overhang = std::max(0, -metrics.minRightBearing());
    const QRect shown = tip.Geometry();
    EXPECT_EQ(shown.topLeft(), QPoint(10, 20));
    // The cells of the text at least, and never less than its own font and frame need.
    EXPECT_GE(shown.width(), 5 * CurrentEditCellSize().width + overhang);
    EXPECT_GE(shown.height(), CurrentEditCellSize().height + overhang);
    EXPECT_GE(shown.width(), metrics.horizontalAdvance(QStringLiteral("abc")) + 2);
    EXPECT_GE(shown.height(), metrics.height() + 2) << "no line is cut";
    // Called without a rectangle while the tip is showing: the text is replaced and the tip stays
    // visible.
    tip.ShowTitleTip("second text");
    EXPECT_EQ(tip.Text(), "second text");
    EXPECT_TRUE(tip.IsVisible());

    // The click hides the tip and still reaches the toolbar's button.
    std::vector<int> ran;
    // This handler records the command, so the click leaves a trace that can be compared below.
    // UpdateAll then brings the actions up to date before the button is used.
    Frame().Commands().Add(ID_APP_ABOUT, [&ran] { ran.push_back(ID_APP_ABOUT); });
    Frame().Registry().UpdateAll();
    QToolBar* standard = Frame().Toolbars()->GetToolbarByIndex(2);
    QWidget* about = standard->widgetForAction(Action(ID_APP_ABOUT));
    ASSERT_NE(about, nullptr);
    QTest::mouseClick(about, Qt::LeftButton);
    EXPECT_FALSE(tip.IsVisible());
    // Exactly one entry: the click that hid the tip was neither swallowed nor delivered twice.
    EXPECT_EQ(ran, std::vector<int>{ID_APP_ABOUT});
}

TEST_F(MainFrameTest, CommandsNobodyHandlesAreDisabledAndKeysReachTheActions)
{
    const std::string first = Source("first.asm");
    const std::string second = Source("second.asm");
    Start(ParseCommandLine({first}));
    App().OpenDocumentFile(second);
    App().OnIdle();
    // Find follows the focused source window.
    EXPECT_EQ(Action(editor::ID_EDIT_FIND)->isEnabled(), QApplication::focusWidget() != nullptr);
    EXPECT_TRUE(Action(ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(Action(ID_FILE_CLOSE)->isEnabled());
    EXPECT_TRUE(Action(ID_WINDOW_CASCADE)->isEnabled());

    // Ctrl+Tab goes to the next window.
    ASSERT_EQ(Active()->Document().PathName(), second);
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(Active()->View().Widget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Active()->Document().PathName(), first);

    // Close (of the document) leaves the other window.
    Action(ID_FILE_CLOSE)->trigger();
    ASSERT_EQ(Client().subWindowList().size(), 1);
    EXPECT_EQ(Active()->Document().PathName(), second);
}

// The Output menu's "Add Print Port ...": the address as "0x%X", asked
// again until it is a number (hexadecimal by default), written at once.
TEST_F(MainFrameTest, AddPrintPortAsksUntilTheTextIsANumberAndWritesIt)
{
    Start(ParseCommandLine({Source("port.asm")}));
    std::vector<std::string> shown;
    // Taken in order over both triggers: \"zz\" is refused and asked again, \"378\" is accepted as
    // hexadecimal, and the empty optional cancels the second trigger. A further prompt would find
    // the list empty, so the number of answers must match the number of prompts.
    std::vector<std::optional<std::string>> answers{"zz", "378", std::nullopt};
    const EditValueRunner previous = SetEditValueRunner([&](const EditValueRequest& request) {
        EXPECT_EQ(request.title, "Add Print Port");
        shown.push_back(request.value);
        std::optional<std::string> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    EXPECT_TRUE(OpenedMenu("&Output").contains("Add Print Port ..."));
    ASSERT_TRUE(Action(ID_ADD_PRINT_PORT)->isEnabled());
    Action(ID_ADD_PRINT_PORT)->trigger();
    // The second prompt starts from the refused text, not from the old address, so the user can
    // correct it.
    EXPECT_EQ(shown, (std::vector<std::string>{"0x0", "zz"}));
    EXPECT_EQ(ReadText(programFolder / "VARLO40K.IN2"), "[ICE]\r\nADD_PORT=0x378\r\n");
    // Cancel leaves the address as it was.
    Action(ID_ADD_PRINT_PORT)->trigger();
    // The runner captures locals of this test by reference, so the previous one is put back before
    // they go out of scope.
    SetEditValueRunner(previous);
    // The prompt of the second trigger starts from the address stored by the first.
    EXPECT_EQ(shown.back(), "0x378");
    EXPECT_EQ(ReadText(programFolder / "VARLO40K.IN2"), "[ICE]\r\nADD_PORT=0x378\r\n");
}

TEST_F(MainFrameTest, TheAboutBoxShowsTheApplicationTitle)
{
    Start();
    QString shown;
    // Collects the text of the labels while the box is open and then accepts it, which lets the
    // trigger below return.
    WhenDialogShows<QDialog>([&](QDialog& about) {
        for (QLabel* label : about.findChildren<QLabel*>())
            shown += label->text() + "\n";
        testsupport::SaveScreenshot(about, "about");
        about.accept();
    });
    Action(ID_APP_ABOUT)->trigger();
    EXPECT_TRUE(shown.contains("Varlo Developer Studio [Demo]")) << shown.toStdString();
}

} // namespace
} // namespace shell::testing

// Breakpoints in the program: F9 in an assembly window before and after a
// build, the Breakpoints dialog from its menu action, Edit Code, and Ctrl+
// Shift+F9 removing them all (the ICE's registers too).
#include "ide_fixture.h"

#include "ide/breakpoints/program_breakpoints.h"
#include "ide/debugging/engine_debugger.h"
#include "ide/source_windows/asm_view.h"

#include "breakpoints_dialog/breakpoints_dialog.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "editor/cmedit_doc.h"
#include "editor/document_set.h"
#include "editor/marker_slots.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace shell::testing {
namespace {

constexpr const char* kProgram = "TQ40K12S\r\nPROGRAM\r\nStart:\r\n        PAGE3\r\n        CALL1   Delay\r\n"
                                 "        JMP     Start\r\n\r\nDelay:\r\n        RET1\r\n";

// Drives the program by keys and menu actions, then compares three places that hold breakpoints
// apart from each other: the margin of the window in front, the manager's table and the ICE's
// break slots.
class BreakpointsTest : public IdeTest {
protected:
    // A view reports focus only while its window is active, so the frame is activated and waited
    // for before the focus is.
    AsmView& StartWith(const std::string& path)
    {
        Start(ParseCommandLine({path}));
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        AsmView& view = View();
        view.setFocus();
        EXPECT_TRUE(RunUntil([&] { return view.hasFocus(); }));
        return view;
    }
    // The source's window, opened after start-up.
    AsmView& OpenInWindow(const std::string& path)
    {
        EXPECT_NE(App().OpenDocumentFile(path), nullptr);
        FocusView();
        return View();
    }
    // Looked up at each call, so it follows the window in front. A window must be open, and the
    // cast throws if its view is not an assembly view.
    AsmView& View() { return dynamic_cast<AsmView&>(Active()->View()); }
    // The keys go to the view again (a build or a dialog took the focus).
    void FocusView()
    {
        Frame().activateWindow();
        RunUntil([&] { return QApplication::activeWindow() == &Frame(); });
        View().setFocus();
        EXPECT_TRUE(RunUntil([&] { return View().hasFocus(); }));
        App().OnIdle(); // the pass before the next key: the commands follow the window
    }
    // F9 on the 1-based line.
    void ToggleAt(int line)
    {
        FocusView();
        View().Apply([=](editor::CMEditView& core) { core.PlaceCaret({line - 1, 0}); });
        QTest::keySequence(&View(), QKeySequence("F9"));
    }
    // The 1-based lines whose margin shows a breakpoint.
    std::vector<int> MarkedLines()
    {
        const editor::CMEditDoc& document = View().Core().Document();
        std::vector<int> lines;
        // Slot 0 means the line has no marker. A nonzero slot is not enough either, so its
        // breakpoint lane is looked at as well.
        for (int i = 0; i < document.LineCount(); ++i)
            if (const int slot = document.Line(i).MarkerSlot(); slot && document.Set().markers.Lane(slot, editor::kBreakpointLane))
                lines.push_back(i + 1);
        return lines;
    }
    debugger::BreakpointManager& Manager() { return App().Breakpoints().Manager(); }
    // The ICE the program's debugger made.
    debugger::IceOperations& Ice()
    {
        // Throws if the debugger is of another kind, and needs the ICE target to exist already.
        auto& engine = dynamic_cast<EngineDebugger&>(App().Debugger());
        return *engine.IceTarget()->Operations();
    }
};

TEST_F(BreakpointsTest, F9TheDialogAndRemoveAllFromTheirKeysAndMenu)
{
    const std::string path = Source("bp.asm", kProgram);
    StartWith(path);
    ToggleAt(5);
    EXPECT_TRUE(messages->Texts().empty()) << "before a build the table takes any line";
    EXPECT_EQ(MarkedLines(), std::vector<int>{5});

    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    ASSERT_TRUE(App().Build()->flags.buildOk) << ::testing::PrintToString(messages->Texts());
    ToggleAt(7);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Can't break here !!!"});
    ToggleAt(9);
    EXPECT_EQ(MarkedLines(), (std::vector<int>{5, 9}));
    EXPECT_EQ(Manager().BreakpointGlyph(2), 365);
    // The table has two rows here while only one slot is armed, so a row in the table does not
    // prove that the ICE holds it.
    EXPECT_EQ(Ice().BreakSlots().Armed().size(), 1u) << "RET1's breakpoint waits for the ICE";

    WhenDialogShows<QDialog>([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "234");
        QComboBox& list = *dialog.findChild<QComboBox*>("305");
        EXPECT_EQ(list.count(), 2);
        EXPECT_EQ(list.itemText(0), "+H {bp.asm} .5");
        EXPECT_EQ(list.itemText(1), "+H {bp.asm} .9");
        list.setCurrentIndex(1);
        testsupport::SaveScreenshot(dialog, "breakpoints_dialog_program");
        dialog.findChild<QPushButton*>("296")->click();
    });
    App().OnIdle();
    ASSERT_TRUE(Action(ID_BREAKPOINTS)->isEnabled());
    View().Apply([](editor::CMEditView& core) { core.PlaceCaret({0, 0}); });
    Action(ID_BREAKPOINTS)->trigger();
    EXPECT_TRUE(RunUntil([&] { return View().Core().Caret().line == 8; })) << "Edit Code went to RET1";

    FocusView();
    QTest::keySequence(&View(), QKeySequence("Ctrl+Shift+F9"));
    EXPECT_TRUE(RunUntil([&] { return MarkedLines().empty(); }));
    // The margin, the table and the ICE are checked one by one, since an empty margin alone would
    // not show that the other two were cleared.
    EXPECT_TRUE(Manager().Rows().Empty());
    EXPECT_TRUE(Ice().BreakSlots().Armed().empty());
}

TEST_F(BreakpointsTest, AProjectKeepsItsBreakpointsFromExitToTheNextOpen)
{
    const std::string path = Source("bp.asm", kProgram);
    const std::string project = Source("bp.prj", "[LINK]\r\nITEM_1=bp.asm\r\n");
    Start();
    OpenProject(project);
    ASSERT_TRUE(CurrentProject().projectOpen) << ::testing::PrintToString(messages->Texts());
    OpenInWindow(path);
    ToggleAt(5);
    ToggleAt(9);
    ASSERT_EQ(MarkedLines(), (std::vector<int>{5, 9}));

    // Ending the program is what writes the breakpoints, so the project file is read only after
    // this.
    Stop();
    const std::string saved = ReadText(project);
    EXPECT_NE(saved.find("[BREAKFILE]\r\nITEM_1=bp.asm\r\n"), std::string::npos) << saved;
    // The second number of each item is the line counted from 1, here 5 and 9, and the items keep
    // the table's order.
    EXPECT_NE(saved.find("[BREAKPOINT]\r\nITEM_0=0_5_-1_-1_2_0\r\nITEM_1=0_9_-1_-1_2_0\r\n"), std::string::npos)
        << saved;

    Start();
    // Shows that the marks found at the end come from the project file and not from something the
    // first run left behind.
    EXPECT_TRUE(Manager().Rows().Empty()) << "without a project the table stays empty";
    OpenProject(project);
    ASSERT_TRUE(CurrentProject().projectOpen) << ::testing::PrintToString(messages->Texts());
    // MarkedLines reads the margin of the window in front, so the source has to be open before the
    // restored marks can be seen.
    OpenInWindow(path);
    EXPECT_EQ(MarkedLines(), (std::vector<int>{5, 9}));
}

} // namespace
} // namespace shell::testing

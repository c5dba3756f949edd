// Breakpoints a person can trust, on the demo and the ICE stand-in, driven
// by the program's keys and menus: F9 before the first build holds through
// the build F5 makes; a breakpoint follows its line through an edit and F7
// (also in a project, whose module builds once dropped them all); Open and
// New Project cancelled at the prompt keep the table and the .PRJ; a count
// trigger of 3 stops on the third pass.
#include "ice_demo_test.h"
#include "shared_program_folder.h"

#include "ide/breakpoints/program_breakpoints.h"

#include "breakpoints/breakpoint_manager.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "editor/cmedit_doc.h"
#include "editor/document_set.h"
#include "editor/marker_slots.h"
#include "pelcon_sim_session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace shell::testing {
namespace {

class BreakpointChecksTest : public IceDemoTest {
protected:
    BreakpointChecksTest() { platform::SetProgramFolder(SharedProgramFolder()); }

    // The key sequence to the focused source window, after an idle pass.
    void Key(const char* keys)
    {
        FocusView();
        App().OnIdle();
        QTest::keySequence(&View(), QKeySequence(QString::fromLatin1(keys)));
    }
    // The 1-based lines whose margin shows a breakpoint.
    std::vector<int> MarkedLines()
    {
        const editor::CMEditDoc& document = View().Core().Document();
        std::vector<int> lines;
        for (int i = 0; i < document.LineCount(); ++i)
            if (const int slot = document.Line(i).MarkerSlot();
                slot && document.Set().markers.Lane(slot, editor::kBreakpointLane))
                lines.push_back(i + 1);
        return lines;
    }
    // The lines of the table's used rows, in table order.
    std::vector<int> RowLines()
    {
        const debugger::BreakpointRows rows = App().Breakpoints().Manager().Rows();
        std::vector<int> lines;
        for (int r = 0; r < debugger::kBreakpointRows; ++r)
            if (rows.Row(r).Used())
                lines.push_back(rows.Row(r).line);
        return lines;
    }
    void StopDebugging()
    {
        Key("Shift+F5");
        ASSERT_TRUE(RunUntil([&] { return Run().sessionActive == 0; }));
    }
    // A line inserted before the first: Ctrl+Home, Return, typed as a
    // person would, a while after the last stop's typing guard.
    void InsertLineAtTop()
    {
        editor::ProgramTypingGuard() = editor::TypingGuard();
        Key("Ctrl+Home");
        QTest::keyClick(&View(), Qt::Key_Return);
    }
    // The menu entry with the file prompt cancelled.
    void CancelledPrompt(int id)
    {
        FileDialogRunner previous = SetFileDialogRunner([](const FileDialogRequest&) { return std::nullopt; });
        App().OnIdle();
        ASSERT_TRUE(Action(id)->isEnabled());
        Action(id)->trigger();
        SetFileDialogRunner(previous);
    }
    std::string DemoProject()
    {
        DemoCopy();
        return Source("demo/demo.prj", "[LINK]\r\nITEM_1=demo.asm\r\n");
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\n"};
};

TEST_F(BreakpointChecksTest, F9BeforeTheFirstBuildHoldsAndFollowsItsLineThroughAnEditAndF7)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(21); // INCA, never built
    Key("F5");    // builds, then the session starts and stands at the first statement
    EXPECT_EQ(StoppedLine(), 12);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    Key("F5");
    EXPECT_EQ(StoppedLine(), 21);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "breakpoint-before-build-stop"));
    EXPECT_EQ(MarkedLines(), std::vector<int>{21});

    StopDebugging();
    InsertLineAtTop();
    EXPECT_EQ(MarkedLines(), std::vector<int>{22});
    Key("F7");
    ASSERT_TRUE(App().Build()->flags.buildOk) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(MarkedLines(), std::vector<int>{22});
    EXPECT_EQ(RowLines(), std::vector<int>{22});
    Key("F5");
    EXPECT_EQ(StoppedLine(), 13) << "PAGE3 moved down too";
    Key("F5");
    EXPECT_EQ(StoppedLine(), 22);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// A deleted line takes its breakpoint with it, and the next check says so.
TEST_F(BreakpointChecksTest, ABreakpointWhoseLineWasDeletedIsSaidAtTheNextCheck)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(21);
    ToggleAt(18);
    Key("Ctrl+F5");
    ASSERT_EQ(StoppedLine(), 12);
    StopDebugging();
    View().Apply([](editor::CMEditView& core) { core.PlaceCaret({20, 0}); });
    editor::ProgramTypingGuard() = editor::TypingGuard();
    QTest::keyClick(&View(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&View(), Qt::Key_Delete);
    QTest::keyClick(&View(), Qt::Key_Delete); // INCA and its line end: line 22 moves up onto 21
    EXPECT_EQ(MarkedLines(), std::vector<int>{18});
    Key("F5");
    EXPECT_EQ(StoppedLine(), 12);
    EXPECT_EQ(messages->Texts(),
              std::vector<std::string>{"One or more breakpionts are not positioned on valid lines, now be removed !!"});
    EXPECT_EQ(RowLines(), std::vector<int>{18});
}

TEST_F(BreakpointChecksTest, AProjectKeepsItsBreakpointThroughAnEditF7AndACancelledOpenProject)
{
    const std::string project = DemoProject();
    Start();
    OpenProject(project);
    ASSERT_TRUE(CurrentProject().projectOpen) << ::testing::PrintToString(messages->Texts());
    ASSERT_TRUE(RunUntil([&] { return Active() != nullptr; }));
    App().OnIdle();
    ToggleAt(21);
    ASSERT_EQ(RowLines(), std::vector<int>{21});
    Key("F7");
    ASSERT_TRUE(App().Build()->flags.buildOk) << ::testing::PrintToString(messages->Texts());
    ASSERT_EQ(RowLines(), std::vector<int>{21});
    InsertLineAtTop();
    Key("F7"); // the module is built again before the link
    ASSERT_TRUE(App().Build()->flags.buildOk) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(MarkedLines(), std::vector<int>{22});
    EXPECT_EQ(RowLines(), std::vector<int>{22});

    CancelledPrompt(ID_OPEN_PROJECT);
    CancelledPrompt(ID_NEW_PROJECT);
    EXPECT_TRUE(CurrentProject().projectOpen);
    EXPECT_EQ(RowLines(), std::vector<int>{22});
    EXPECT_EQ(MarkedLines(), std::vector<int>{22});
    EXPECT_EQ(ReadText(project).find("[BREAKPOINT]"), std::string::npos) << "nothing written yet";

    Press(ID_APP_EXIT); // File > Exit writes the project's debug state
    ASSERT_EQ(framesClosed, 1);
    Stop();
    const std::string saved = ReadText(project);
    EXPECT_NE(saved.find("[BREAKFILE]\r\nITEM_1=demo.asm\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[BREAKPOINT]\r\nITEM_0=0_22_-1_-1_2_0\r\n"), std::string::npos) << saved;
    Start();
    OpenProject(project);
    ASSERT_TRUE(CurrentProject().projectOpen) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(MarkedLines(), std::vector<int>{22});
}

TEST_F(BreakpointChecksTest, ACountTriggerOf3StopsOnTheThirdPass)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(21);
    Key("Ctrl+F5");
    ASSERT_EQ(StoppedLine(), 12);
    WhenDialogShows<QDialog>([](QDialog& dialog) {
        dialog.findChild<QComboBox*>("304")->setCurrentIndex(1); // Count Trigger
        QLineEdit& count = *dialog.findChild<QLineEdit*>("282");
        count.selectAll();
        QTest::keyClicks(&count, "3");
        EXPECT_EQ(dialog.findChild<QComboBox*>("305")->itemText(0), "+H {demo.asm} .21 count 3");
        EXPECT_TRUE(dialog.findChild<QCheckBox*>("280")->isChecked()) << "placed on the ICE";
        testsupport::SaveScreenshot(dialog, "breakpoints-count-trigger");
        dialog.findChild<QPushButton*>("1")->click();
    });
    Key("Alt+F9");
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());

    Key("F5");
    EXPECT_EQ(StoppedLine(), 21);
    auto& engine = dynamic_cast<EngineDebugger&>(App().Debugger());
    EXPECT_EQ(engine.IceTarget()->Operations()->ReadRamShadow(0x30), 2u) << "M0 on the third pass";
    Key("F5");
    EXPECT_EQ(StoppedLine(), 21);
    EXPECT_EQ(engine.IceTarget()->Operations()->ReadRamShadow(0x30), 5u) << "three passes more";
}

} // namespace
} // namespace shell::testing

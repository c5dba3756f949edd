// The Disassembly bar in the running program: on the demo, F9 on line 18,
// Reset and Go stop there on the ICE stand-in; Alt+8 shows the listing with
// the arrow on that line's instruction, two-word instructions decoded whole,
// and takes no edit command, a step moves the arrow along, its Hide hides
// the bar, and leaving the session frees the listing. Removing a
// breakpoint repaints the listing without its dot. The sample project's
// words that carry a segment field show the instructions of their lines.
#include "ice_demo_test.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_disassembly_view.h"

#include "build_commands/build_commands.h"
#include "commands/menu_command_ids.h"
#include "dis_view_window.h"
#include "editor/margin_icons.h"
#include "editor/view_command_ids.h"
#include "pelcon_sim_session.h"
#include "testsupport/screenshots.h"

#include <QMenu>

namespace shell::testing {
namespace {

class DisassemblyBarTest : public IceDemoTest {
protected:
    views::DisViewWindow& Disassembly() { return Frame().DisassemblyView()->View(); }
    const views::ListingLine& CursorLine()
    {
        const views::DisView& view = Disassembly().Model();
        return view.Listing().Lines().at(static_cast<size_t>(view.CurLine()));
    }
    // The arrow's row is the cursor's.
    bool ArrowAtCursor()
    {
        const views::DisView& view = Disassembly().Model();
        const int y = (view.CurLine() - view.TopLine()) * view.RowHeight();
        const std::vector<views::ListingIcon> icons = view.Icons();
        const views::ListingIcon arrow{y, editor::kIconProgramCounter};
        return std::find(icons.begin(), icons.end(), arrow) != icons.end();
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\n"};
};

TEST_F(DisassemblyBarTest, AltEightShowsTheListingWithTheArrowOnTheStoppedInstruction)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(18);
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    Press(ID_GO_OR_BREAK);
    ASSERT_EQ(StoppedLine(), 18);
    EXPECT_FALSE(Disassembly().isVisible());

    FocusView();
    App().OnIdle();
    QTest::keySequence(&View(), QKeySequence("Alt+8"));
    ASSERT_TRUE(RunUntil([&] { return Disassembly().isVisible(); }));
    App().OnIdle();
    EXPECT_TRUE(Action(ID_VIEW_DISASSEMBLY)->isChecked());
    ASSERT_TRUE(Disassembly().Model().ListingBuilt());
    const std::uint32_t pc = App().Debugger().ProgramCounter();
    EXPECT_EQ(CursorLine().kind, views::ListingKind::kInstruction);
    EXPECT_EQ(CursorLine().value, pc);
    EXPECT_EQ(Disassembly().Model().LineText(Disassembly().Model().CurLine() - 1), "18:          CALL1   Delay");
    // Two-word instructions show both words and their text; the demo has no
    // word the disassembler does not know.
    const views::DisView& model = Disassembly().Model();
    EXPECT_EQ(model.LineText(model.CurLine()), "00000006   0010 0014      CALL1 0x14");
    std::vector<std::string> twoWordLines;
    for (int line = 0; line < static_cast<int>(model.Listing().Lines().size()); ++line) {
        const std::string text = model.LineText(line);
        EXPECT_EQ(text.find("UnKnow"), std::string::npos) << text;
        const bool instruction = model.Listing().Lines()[static_cast<size_t>(line)].kind == views::ListingKind::kInstruction;
        if (instruction && (text.find("PLAY") != std::string::npos || text.find("MOV TEMPO #") != std::string::npos))
            twoWordLines.push_back(text);
    }
    EXPECT_EQ(twoWordLines, (std::vector<std::string>{"00000001   0320 0000      MOV TEMPO # 0x0",
                                                      "00000010   03C0 0040      PLAY 0x40"}));
    EXPECT_TRUE(ArrowAtCursor());
    Frame().resize(1000, 700);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "disassembly-bar"));
    // The edit commands are not the listing's.
    Disassembly().setFocus();
    ASSERT_TRUE(RunUntil([&] { return Disassembly().hasFocus(); }));
    App().OnIdle();
    EXPECT_FALSE(Action(editor::ID_EDIT_SELECT_ALL)->isEnabled());

    Press(ID_STEP_OVER);
    ASSERT_EQ(StoppedLine(), 19);
    EXPECT_TRUE(RunUntil([&] { return CursorLine().value == App().Debugger().ProgramCounter(); }));
    EXPECT_TRUE(ArrowAtCursor());

    // Hide of the view's menu: the bar goes and no longer follows.
    const std::unique_ptr<QMenu> menu(Disassembly().MakeContextMenu());
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.back()->text(), "Hide");
    entries.back()->trigger();
    EXPECT_FALSE(Frame().Docking()->IsDebugBarVisible(kDisassemblyBar));
    EXPECT_EQ(Frame().DisassemblyView()->Follow().Following(), nullptr);

    Press(ID_STOP_DEBUGGING);
    ASSERT_TRUE(RunUntil([&] { return Run().sessionActive == 0; }));
    EXPECT_TRUE(RunUntil([&] { return !Disassembly().Model().ListingBuilt(); }));
}

// The sample project built and started: its image's words 32-47 carry the
// segment field that completes every image; the listing shows those words as
// the image holds them and the instruction the target runs, voice.asm's
// CALL2 Delay at 0x20, and no word it does not know.
TEST_F(DisassemblyBarTest, TheMarkedWordsOfTheSampleProjectShowTheInstructionsOfTheirLines)
{
    const std::string project = SampleProjectCopy();
    Start(ParseCommandLine({(fs::path(project).parent_path() / "voice.asm").string()}));
    OpenProject(project);
    ASSERT_TRUE(CurrentProject().projectOpen);
    FocusView();
    App().OnIdle();
    QTest::keyClick(&View(), Qt::Key_F7);
    ASSERT_TRUE(RunUntil([&] { return App().Build()->flags.buildOk && Action(ID_BUILD)->isEnabled(); }));
    FocusView();
    QTest::keySequence(&View(), QKeySequence("Ctrl+F5"));
    ASSERT_EQ(StoppedLine(), 13);
    FocusView();
    App().OnIdle();
    QTest::keySequence(&View(), QKeySequence("Alt+8"));
    ASSERT_TRUE(RunUntil([&] { return Disassembly().isVisible(); }));
    const views::DisView& model = Disassembly().Model();
    ASSERT_TRUE(model.ListingBuilt());
    const std::vector<views::ListingLine>& lines = model.Listing().Lines();
    const auto at = std::find_if(lines.begin(), lines.end(), [](const views::ListingLine& line) {
        return line.kind == views::ListingKind::kInstruction && line.value == 0x20;
    });
    ASSERT_NE(at, lines.end());
    const int line = static_cast<int>(at - lines.begin());
    EXPECT_EQ(model.LineText(line - 1), "16:          CALL2   Delay");
    EXPECT_EQ(model.LineText(line), "00000020   3C20 3C10      CALL2 0x10");
    for (int index = 0; index < static_cast<int>(lines.size()); ++index)
        EXPECT_EQ(model.LineText(index).find("UnKnow"), std::string::npos) << model.LineText(index);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "disassembly-sample-project"));
}

// F9 on the breakpoint's line of the source, or Ctrl+Shift+F9, takes its
// dot out of the listing at once, not at the next stop.
TEST_F(DisassemblyBarTest, RemovingABreakpointTakesItsDotOutOfTheListingAtOnce)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(13);
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    FocusView();
    App().OnIdle();
    QTest::keySequence(&View(), QKeySequence("Alt+8"));
    ASSERT_TRUE(RunUntil([&] { return Disassembly().isVisible(); }));
    const auto dots = [&] {
        const std::vector<views::ListingIcon> icons = Disassembly().Model().Icons();
        return std::count_if(icons.begin(), icons.end(),
                             [](const views::ListingIcon& icon) { return icon.icon != editor::kIconProgramCounter; });
    };
    // The paints the listing gets once the key is pressed on the source's line 13.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    const auto pressOnLine13 = [&](const char* key, PaintCount& count) {
        FocusView();
        View().Apply([](editor::CMEditView& core) { core.PlaceCaret({12, 0}); });
        App().OnIdle();
        WaitProcessingEvents([] { return false; }, std::chrono::milliseconds(300));
        Disassembly().viewport()->installEventFilter(&count);
        QTest::keySequence(&View(), QKeySequence(key));
    };
    for (const char* key : {"F9", "Ctrl+Shift+F9"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(RunUntil([&] { return dots() == 1; }));
        PaintCount count;
        pressOnLine13(key, count);
        EXPECT_EQ(dots(), 0);
        EXPECT_TRUE(WaitProcessingEvents([&] { return count.paints > 0; }, std::chrono::seconds(5)))
            << "the listing still shows the dot";
        Disassembly().viewport()->removeEventFilter(&count);
        PaintCount again;
        pressOnLine13("F9", again);
        Disassembly().viewport()->removeEventFilter(&again);
    }
}

} // namespace
} // namespace shell::testing

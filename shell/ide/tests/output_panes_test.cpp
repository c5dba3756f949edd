// The Output bar's panes in the running frame: a build lists its messages in
// the Build pane, a double-click and F4 lead to the source, the tab change
// starts the steps again, and lines posted from another thread arrive in
// order.
#include "ide_fixture.h"

#include "ide/bars/docking_bars.h"
#include "ide/build_ui/build_progress_dialog.h"
#include "ide/frame/main_frame.h"
#include "ide/output/output_panes.h"
#include "ide/source_windows/source_view.h"

#include "bars/tab_view_bar.h"
#include "build_commands/build_commands.h"
#include "commands/menu_command_ids.h"
#include "editor/margin_icons.h"

#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QThread>

#include <algorithm>

namespace shell::testing {
namespace {

class OutputPanesTest : public IdeTest {
protected:
    OutputPanes& Panes() { return *App().Output(); }
    OutputPaneView& Build() { return *Panes().BuildPane(); }
    std::vector<std::string> Lines(const OutputPaneView& pane)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < pane.LineCount(); ++i)
            lines.push_back(pane.LineText(i));
        return lines;
    }
    SourceView& View() { return dynamic_cast<SourceView&>(Active()->View()); }
    int CaretLine() { return View().Core().Caret().line; }
    void Focus(QWidget& widget)
    {
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        widget.setFocus();
        ASSERT_TRUE(RunUntil([&] { return widget.hasFocus(); }));
    }
    views::CTabViewBar& OutputBar() { return *Frame().Docking()->TabBar(kOutputBar); }
};

TEST_F(OutputPanesTest, ABuildListsItsErrorsAndTheyLeadToTheSource)
{
    const std::string bad = Source("bad.asm", "CHIP TQ40K12S\r\nProgram\r\nFROB R0\r\n\r\nFROB R1\r\n");
    Start(ParseCommandLine({bad}));
    Build().OnPaneMessage(editor::OutputPane::kAppendPlain, {"left from before", {}, 0});
    Focus(View());
    QTest::keyClick(&View(), Qt::Key_F7);
    ASSERT_TRUE(RunUntil([&] { return Build().Pane().MessageCounter() == 2; })) << ::testing::PrintToString(Lines(Build()));
    const std::vector<std::string> lines = Lines(Build());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "left from before"), 0) << "the build cleared the pane";
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.find("bad.asm(3): ") != std::string::npos; });
    ASSERT_NE(first, lines.end());
    const int firstLine = static_cast<int>(first - lines.begin());
    EXPECT_EQ(Build().Pane().Document().Line(firstLine).number, 1);
    EXPECT_EQ(OutputBar().CurrentTab(), 0);

    // The failed build went to its first message: the source at line 3,
    // marked as the current message.
    EXPECT_EQ(Build().Pane().CurrentMessageLine(), firstLine);
    EXPECT_EQ(CaretLine(), 2);
    const editor::MarginMarks marks = View().Core().CollectMarginMarks();
    const std::vector<int> icons = View().Core().MarginIcons(2, marks);
    EXPECT_NE(std::find(icons.begin(), icons.end(), editor::kIconMessage), icons.end());

    // F4 steps to the second message, then nothing more; Shift+F4 back.
    Focus(View());
    QTest::keyClick(&View(), Qt::Key_F4);
    EXPECT_EQ(CaretLine(), 4);
    QTest::keyClick(&View(), Qt::Key_F4);
    EXPECT_EQ(CaretLine(), 4) << "the last numbered line is current";
    QTest::keyClick(&View(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(CaretLine(), 2);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "output-build-pane"));

    // A double-click on the second message opens its line.
    Build().Apply([](editor::CMEditView& core) { core.GoToLine(1); });
    const int second = firstLine + 1;
    ASSERT_EQ(Build().Pane().Document().Line(second).number, 2);
    QTest::mouseDClick(Build().viewport(), Qt::LeftButton, {}, Build().PointOf({second, 2}));
    ASSERT_TRUE(RunUntil([&] { return CaretLine() == 4; }));
    EXPECT_EQ(Build().Pane().CurrentMessageLine(), second);

    // Another tab and back: the steps start at the top again.
    OutputBar().SelectTab(1);
    OutputBar().SelectTab(0);
    EXPECT_EQ(Build().Pane().CurrentMessageLine(), -1);
    Focus(View());
    QTest::keyClick(&View(), Qt::Key_F4);
    EXPECT_EQ(CaretLine(), 2);
}

// A click on "Find in Files 1", a click into the source, F7: the build shows
// its pane, and what is typed next goes into the source.
TEST_F(OutputPanesTest, ABuildShowsItsPaneAndLeavesTheKeyboardInTheSource)
{
    Start(ParseCommandLine({Source("typed.asm", "TQ40K12S\r\nPROGRAM\r\nStart:\r\n        JMP     Start\r\n")}));
    Frame().Docking()->ShowDebugBar(kOutputBar, true);
    Focus(View());
    auto* tabs = OutputBar().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    int find1 = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == "Find in Files 1")
            find1 = i;
    ASSERT_GE(find1, 0);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(find1).center());
    EXPECT_EQ(OutputBar().CurrentTab(), find1);
    EXPECT_TRUE(OutputBar().GetHostedView()->hasFocus()) << "a picked tab takes the keyboard";

    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().PointOf({3, 0}));
    ASSERT_TRUE(RunUntil([&] { return View().hasFocus(); }));
    Frame().Registry().UpdateAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_TRUE(App().Build()->flags.buildOk);
    EXPECT_EQ(OutputBar().CurrentTab(), 0);
    // The offscreen platform activates every window it shows, the progress
    // window too; the frame's own focus is what a user types into.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ASSERT_TRUE(RunUntil([&] { return View().hasFocus(); })) << QApplication::focusWidget();
    QTest::keyClicks(QApplication::focusWidget(), "QQQ");
    EXPECT_EQ(View().Core().Document().Line(3).text, "QQQ        JMP     Start");
}

// A source gone from the disk since it was opened: the build fails before
// its first statement, and the build window names the file it could not find
// beside the Output's "Source File ... not found".
TEST_F(OutputPanesTest, TheBuildWindowNamesAMainFileTheBuildCouldNotFind)
{
    const std::string gone = Source("gone.asm", "CHIP TQ40K12S\r\nProgram\r\nNOP\r\n");
    Start(ParseCommandLine({gone}));
    fs::remove(gone);
    Focus(View());
    QTest::keyClick(&View(), Qt::Key_F7);
    CBuildProgressDlg& progress = *App().BuildProgress();
    ASSERT_TRUE(RunUntil([&] { return progress.isVisible() && progress.FirstButton().text() == "Ok"; }));
    const std::vector<std::string> lines = Lines(Build());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Source File " + gone + " not found"), lines.end())
        << ::testing::PrintToString(lines);
    // A build that never reached a chip has no sizes to give: the counts
    // follow the error.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"Source File " + gone + " not found", gone + " - 1 error(s), 0 warning(s)"}));
    EXPECT_EQ(progress.FileText().toStdString(), gone);
    EXPECT_EQ(progress.ErrorText(), "1");
}

TEST_F(OutputPanesTest, LinesFromAnotherThreadArriveInOrder)
{
    Start();
    QThread* worker = QThread::create([this] {
        Panes().OnBuildPaneLine({BuildPaneLine::Clear, {}, {}, 0});
        for (int i = 1; i <= 300; ++i) {
            const std::string text = "message " + std::to_string(i);
            Panes().OnBuildPaneLine({BuildPaneLine::Located, text, "a.asm", i});
        }
        Panes().OnBuildPaneLine({BuildPaneLine::Plain, "done", {}, 0});
    });
    worker->start();
    ASSERT_TRUE(RunUntil([&] { return worker->isFinished() && !Lines(Build()).empty() && Lines(Build()).back() == "done"; }));
    delete worker;
    const std::vector<std::string> lines = Lines(Build());
    ASSERT_EQ(lines.size(), 256u) << "255 numbered lines and the plain one";
    for (int i = 0; i < 255; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)], "a.asm(" + std::to_string(i + 1) + "): message " + std::to_string(i + 1));
    EXPECT_EQ(App().EditorDocumentSet().messageLists[editor::kBuildMessages].Count(), 255);
}

TEST_F(OutputPanesTest, ThePanesStandInTheirTabsAndTheDebugPaneTakesNoMessages)
{
    Start();
    EXPECT_EQ(OutputBar().RecordView(0), Panes().BuildPane());
    EXPECT_EQ(OutputBar().RecordView(1), Panes().DebugPane());
    EXPECT_EQ(Panes().LogPane(), nullptr) << "the frame's options have no Log pane";
    EXPECT_EQ(OutputBar().RecordView(2), Panes().FindPane(1));
    EXPECT_EQ(OutputBar().RecordView(3), Panes().FindPane(2));
    OutputPaneView& debug = *Panes().DebugPane();
    debug.OnPaneMessage(-12, {"x", {}, 0});
    debug.OnPaneMessage(editor::OutputPane::kReplaceContent, {"cycles 12\nstate 3", {}, 0});
    EXPECT_EQ(Lines(debug), (std::vector<std::string>{"cycles 12", "state 3"}));

    Panes().SelectFindPane(1);
    EXPECT_EQ(Panes().CurrentFindPane(), Panes().FindPane(2));
    EXPECT_EQ(OutputBar().CurrentTab(), 3);
    QTest::keyClick(&Frame(), Qt::Key_F4); // a find pane without hits: nothing
    EXPECT_EQ(Panes().CurrentPane(), Panes().FindPane(2));
}

TEST_F(OutputPanesTest, TheDebugPaneTakesNewContentWithoutShowingAHiddenBar)
{
    Start();
    DockingBars& bars = *Frame().Docking();
    OutputPaneView& debug = *Panes().DebugPane();
    debug.OnPaneMessage(editor::OutputPane::kAppendPlain, {"left from before", {}, 0});
    struct Case {
        bool barShown;
        std::string text;
        std::vector<std::string> lines;
        int tab;
    };
    for (const Case& c : {Case{false, "cycles 12\r\nstate 3", {"cycles 12", "state 3"}, 1},
                          Case{true, "", {"cycles 12", "state 3"}, 0},
                          Case{true, "cycles 40", {"cycles 40"}, 1}}) {
        SCOPED_TRACE(c.text);
        OutputBar().SelectTab(0);
        if (bars.IsDebugBarVisible(kOutputBar) != c.barShown)
            bars.ShowDebugBar(kOutputBar, false);
        ASSERT_EQ(bars.IsDebugBarVisible(kOutputBar), c.barShown);
        // No Log pane with these options: its text goes nowhere and does not
        // keep the Debug tab from coming to the front.
        Panes().WriteLogPane("log line");
        Panes().WriteDebugPane(c.text);
        EXPECT_EQ(Lines(debug), c.lines);
        EXPECT_EQ(OutputBar().CurrentTab(), c.tab);
        EXPECT_EQ(bars.IsDebugBarVisible(kOutputBar), c.barShown) << "the bar keeps its state";
        EXPECT_EQ(debug.Core().Caret().line, 0);
    }
    EXPECT_EQ(Panes().CurrentPane(), &debug);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "output-debug-pane"));
}

} // namespace
} // namespace shell::testing

/*
 * Checks a view's bookmarks, breakpoints, margin icons, selection colours and command states
 * against a fake debugger whose answers the tests set beforehand. A breakpoint toggle passes the
 * caret's place to the debugger, and its answer decides whether a line mark is set, cleared or
 * refused with a message. MarginIcons then combines the line's own marks with the debugger
 * positions passed in a MarginMarks. Editor lines count from 0 while the debugger's count from 1,
 * so the same place appears with two numbers.
 */
#include "view_fixture.h"

#include "editor/line_marks.h"
#include "editor/margin_icons.h"
#include "editor/view_command_ids.h"

#include "platform/recording_presenter.h"

namespace editor::testing {
namespace {

TEST(ViewMarksTest, BookmarksAreVisitedRoundTheDocument)
{
    Viewing viewing(JoinLines(40), 10);
    // The bookmarks are set from column 3, yet a visit lands on column 0: a bookmark belongs to
    // the line, not to the caret's place in it.
    for (int line : {2, 30}) {
        viewing.view.PlaceCaret({line, 3});
        viewing.view.ToggleBookmark();
    }
    // Starting at column 0 of a bookmarked line, the search goes on to 30 and then wraps to 2,
    // instead of stopping where it is.
    viewing.view.PlaceCaret({2, 0});
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        viewing.view.NextBookmark();
        visited.push_back(viewing.Caret().line);
    }
    EXPECT_EQ(visited, (std::vector<int>{30, 2, 30}));
    EXPECT_EQ(viewing.view.FirstLine(), 25); // centred

    viewing.view.PlaceCaret({30, 2}); // not at column 0: this line counts
    viewing.view.PreviousBookmark();
    // From column 2 the nearest earlier place is the start of the same line. Once at column 0, the
    // line no longer counts and the search moves on to 2, then wraps to 30.
    EXPECT_EQ(viewing.Caret(), (CellPosition{30, 0}));
    viewing.view.PreviousBookmark();
    EXPECT_EQ(viewing.Caret(), (CellPosition{2, 0}));
    viewing.view.PreviousBookmark();
    EXPECT_EQ(viewing.Caret(), (CellPosition{30, 0}));

    // Empty MarginMarks leave just the icons that come from the line's own marks.
    EXPECT_EQ(viewing.view.MarginIcons(2, {}), (std::vector<int>{kIconBookmark}));
    viewing.view.ClearBookmarks();
    EXPECT_TRUE(viewing.view.MarginIcons(2, {}).empty());
    // With no bookmark left, the caret stays where it is.
    viewing.view.NextBookmark();
    EXPECT_EQ(viewing.Caret(), (CellPosition{30, 0}));
}

TEST(ViewMarksTest, TheBreakpointToggleFollowsTheDebuggersAnswer)
{
    // The recorder has to exist before the first toggle, because a refused breakpoint reports
    // through a message.
    platform::ScopedRecordingPresenter messages;
    Viewing viewing(JoinLines(10));
    viewing.view.PlaceCaret({4, 2});

    viewing.debugger.toggleAnswer = kNoCodeOnLine;
    viewing.view.ToggleBreakpoint();
    EXPECT_EQ(messages->Messages(), (std::vector<platform::RecordingPresenter::Message>{
                                        {"Can't break here !!!", "Varlo Tools", platform::kMsgIconWarning}}));
    // A refusal leaves the line unmarked; 0 stands for no breakpoint.
    EXPECT_EQ(QueryLineMarks(viewing.document, 4, kQueryBreakpoint), 0u);

    viewing.debugger.toggleAnswer = kBreakpointSet;
    // The slot the debugger hands out becomes the value of the line mark, so the query returns 2
    // and not merely a yes.
    viewing.debugger.newSlot = 2;
    viewing.view.ToggleBreakpoint();
    EXPECT_EQ(QueryLineMarks(viewing.document, 4, kQueryBreakpoint), 2u);
    EXPECT_EQ(viewing.view.MarginIcons(4, {}), (std::vector<int>{402}));

    viewing.debugger.toggleAnswer = kBreakpointRemoved;
    viewing.view.ToggleBreakpoint();
    EXPECT_EQ(QueryLineMarks(viewing.document, 4, kQueryBreakpoint), 0u);
    viewing.debugger.toggleAnswer = kNoBreakpointRowFree;
    viewing.view.ToggleBreakpoint();
    // Earlier refusals are still in the recorder, so just the latest text is compared.
    EXPECT_EQ(messages->Texts().back(), "Too much breakpoints !!!");

    const std::string path = viewing.document.PathName();
    EXPECT_EQ(viewing.debugger.toggles, (std::vector<FakeDebugger::Toggle>{
                                            {path, 5, 0}, {path, 5, 0}, {path, 5, 2}, {path, 5, 0}}));
    EXPECT_EQ(viewing.debugger.luFlags, (std::vector<bool>{false, false, false, false}));

    // A program without a debugger engine says so, not that the line has no code.
    viewing.debugger.toggleAnswer = kNoDebugger;
    viewing.view.ToggleBreakpoint();
    EXPECT_EQ(messages->Texts().back(), kNoDebuggerText);
    EXPECT_EQ(QueryLineMarks(viewing.document, 4, kQueryBreakpoint), 0u);
}

TEST(ViewMarksTest, ALuBreakpointGoesToTheGeneratedAssemblyLine)
{
    Viewing viewing("[Key]\r\n  K1: play a\r\n", 10, 40, "sample.lu");
    // The key is the caret {1, 4} counted from 1; the value is the line in the generated assembly
    // file.
    viewing.debugger.asmLines[{2, 5}] = 120; // line 2, column 5 from 1
    viewing.view.PlaceCaret({1, 4});
    viewing.view.ToggleBreakpoint();
    // Dropping the three characters of ".lu" and adding ".Asm" gives the name the toggle must be
    // sent under.
    const std::string asmPath = viewing.document.PathName().substr(0, viewing.document.PathName().size() - 3) + ".Asm";
    EXPECT_EQ(viewing.debugger.toggles, (std::vector<FakeDebugger::Toggle>{{asmPath, 120, 0}}));
    EXPECT_EQ(viewing.debugger.luFlags, (std::vector<bool>{true}));
    // This pair holds the column first and then the line, both from 0, the reverse of a
    // CellPosition.
    EXPECT_EQ(viewing.debugger.luBreakpoints, (std::vector<std::pair<uint32_t, uint32_t>>{{4, 1}}));
    EXPECT_EQ(QueryLineMarks(viewing.document, 1, kQueryBreakpoint), 0u); // the Lu marks stand for it

    // Only the view of the script the debug information is built from shows them.
    EXPECT_TRUE(viewing.view.CollectMarginMarks().luBreakpoints.empty());
    // Until this path equals the document's own, the view collects no Lu breakpoints, even though
    // the debugger already holds one.
    viewing.debugger.luSource = viewing.document.PathName();
    const MarginMarks marks = viewing.view.CollectMarginMarks();
    ASSERT_EQ(marks.luBreakpoints.size(), 1u);
    EXPECT_EQ(marks.luBreakpoints[0].line, 1);
    EXPECT_EQ(marks.luBreakpoints[0].column, 4);
    EXPECT_EQ(viewing.view.MarginIcons(1, marks), (std::vector<int>{kIconBreakpoint}));
    EXPECT_EQ(viewing.view.CollectMarginMarks().luBreakpoints.size(), 1u); // the walk starts again

    // A position without a statement is refused by the breakpoint table.
    viewing.debugger.toggleAnswer = kNoCodeOnLine;
    viewing.view.PlaceCaret({0, 0});
    platform::ScopedRecordingPresenter messages;
    viewing.view.ToggleBreakpoint();
    EXPECT_EQ(viewing.debugger.toggles.back(), (FakeDebugger::Toggle{asmPath, 0, 0}));
    EXPECT_EQ(viewing.debugger.luBreakpoints.size(), 1u);
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Can't break here !!!"}));
}

TEST(ViewMarksTest, TheMarginShowsTheDebuggersPositionsByLineNumber)
{
    Viewing viewing(JoinLines(10));
    MarginMarks marks;
    // The first number is shown as the program counter and the second as the trace position.
    marks.debugger = {4, 6}; // file lines: editor lines 3 and 5
    marks.pcMarker = kPcMarkerStatus | kPcMarkerRunError;
    // Both marker bits add an icon of their own, placed ahead of the program counter.
    EXPECT_EQ(viewing.view.MarginIcons(3, marks), (std::vector<int>{kIconRunStatus, kIconRunError, kIconProgramCounter}));
    EXPECT_EQ(viewing.view.MarginIcons(5, marks), (std::vector<int>{kIconTrace}));

    // A line typed in since the file was read has no number and no mark.
    viewing.view.PlaceCaret({0, 0});
    viewing.view.TypeBytes("\r");
    EXPECT_EQ(viewing.view.MarginIcons(4, marks), (std::vector<int>{kIconRunStatus, kIconRunError, kIconProgramCounter}));
    EXPECT_TRUE(viewing.view.MarginIcons(0, marks).empty());

    // The current message of a lane.
    SetLineMark(viewing.document, 7, 1, kBuildLane);
    // The message icon needs both halves: a mark on the line, here 1 in the build lane, and the
    // same number set as the current one.
    viewing.set.markers.SetCurrentMark(kBuildMessages, 1);
    EXPECT_EQ(viewing.view.MarginIcons(7, {}), (std::vector<int>{kIconMessage}));
}

TEST(ViewMarksTest, TheStatementMarkLastsWhileTheDebuggerAllowsIt)
{
    Viewing viewing(JoinLines(10));
    viewing.debugger.statementFlag = true;
    viewing.view.ShowStatement(3, 5, 0);
    EXPECT_EQ(viewing.view.StatementMark(), (CellPosition{3, 5}));
    EXPECT_EQ(viewing.view.CollectMarginMarks().statementLine, 3);
    EXPECT_EQ(viewing.view.MarginIcons(2, viewing.view.CollectMarginMarks()), (std::vector<int>{kIconProgramCounter}));
    viewing.debugger.statementFlag = false;
    // Asking while the flag is off also forgets the mark, which is why turning the flag on again
    // does not bring it back.
    EXPECT_EQ(viewing.view.StatementMark(), std::nullopt);
    viewing.debugger.statementFlag = true;
    EXPECT_EQ(viewing.view.StatementMark(), std::nullopt); // until shown again
}

TEST(ViewMarksTest, TheSelectionPaintsWholeLinesOrTheirParts)
{
    Viewing viewing("abc\r\ndef\r\nghi");
    viewing.view.PlaceCaret({0, 1});
    viewing.view.KeyDown({ViewKey::Down, 0, true, false});
    viewing.view.KeyDown({ViewKey::Down, 0, true, false});
    using Runs = std::vector<ColourRun>;
    // A run gives its start, its end and a colour class. The selection goes from {0, 1} to {2, 1},
    // so the first and last lines are split at column 1.
    EXPECT_EQ(viewing.view.PaintLine(0).colours.runs, (Runs{{0, 1, kClassText}, {1, 3, kClassSelected}}));
    // A line wholly inside the selection is coloured one cell beyond its text, to 4 for the three
    // characters of "def".
    EXPECT_EQ(viewing.view.PaintLine(1).colours.runs, (Runs{{0, 4, kClassSelected}}));
    EXPECT_EQ(viewing.view.PaintLine(2).colours.runs, (Runs{{0, 1, kClassSelected}, {1, 3, kClassText}}));
    viewing.view.SelectAll();
    EXPECT_EQ(viewing.view.PaintLine(2).colours.runs, (Runs{{0, 4, kClassSelected}}));
}

TEST(ViewMarksTest, CommandsAreEnabledByTheirRules)
{
    Viewing viewing("abc");
    struct Case {
        int id;
        bool focusedNoSelection;
        bool focusedSelection;
        bool unfocused;
    };
    // Copy and Cut need a selection, Print works without the focus, and Undo is off in every
    // column because nothing has been edited yet.
    const Case cases[] = {
        {ID_EDIT_SELECT_ALL, true, true, false}, {ID_TOGGLE_BOOKMARK, true, true, false},
        {ID_EDIT_COPY, false, true, false},      {ID_EDIT_CUT, false, true, false},
        {ID_EDIT_PASTE, true, true, false},      {ID_EDIT_REPLACE, true, true, false},
        {ID_EDIT_UNDO, false, false, false},     {ID_FILE_PRINT, true, true, true},
    };
    for (const Case& c : cases) {
        // Placing the caret drops the selection the previous case made with SelectAll; without it
        // the first check would run with text selected.
        viewing.view.PlaceCaret({0, 0});
        EXPECT_EQ(viewing.view.CommandEnabled(c.id, true, true), c.focusedNoSelection) << c.id;
        EXPECT_EQ(viewing.view.CommandEnabled(c.id, false, true), c.unfocused) << c.id;
        viewing.view.SelectAll();
        EXPECT_EQ(viewing.view.CommandEnabled(c.id, true, true), c.focusedSelection) << c.id;
    }
    // Paste also depends on the last argument, even when the view has the focus.
    EXPECT_EQ(viewing.view.CommandEnabled(ID_EDIT_PASTE, true, false), false);
    // An ID the view has no rule for gives no answer, which is different from disabled.
    EXPECT_EQ(viewing.view.CommandEnabled(32787, true, true), std::nullopt);
    viewing.view.TypeBytes("x");
    EXPECT_EQ(viewing.view.CommandEnabled(ID_EDIT_UNDO, true, true), true);
    viewing.view.SetEditable(false);
    // The edit can still be undone as far as history goes, but a read-only view turns Undo off
    // along with Paste.
    EXPECT_EQ(viewing.view.CommandEnabled(ID_EDIT_UNDO, true, true), false);
    EXPECT_EQ(viewing.view.CommandEnabled(ID_EDIT_PASTE, true, true), false);
}

} // namespace
} // namespace editor::testing

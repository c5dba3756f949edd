/*
 * Sends mouse presses, moves, releases, double clicks and hovers to a view and checks the caret,
 * the selection and what the view asks of its caller. A press returns whether it was ignored,
 * captured for selecting or should start a drag; a move returns the auto-scroll interval in
 * milliseconds, or 0 for none. A captured press lasts until ButtonUp, so tests release the button
 * before starting anew. X and Y turn document cells into window pixels and allow for scrolling.
 */
#include "view_fixture.h"

namespace editor::testing {
namespace {

TEST(ViewMouseTest, AClickPlacesTheCaretWithinTheText)
{
    Viewing viewing("ab\tc\r\nxyz", 10, 40);
    struct Case {
        int x;
        int y;
        CellPosition caret;
    };
    // The tab fills cells 2 to 7, so "c" stands at 8 and the line ends at 9. A click on cell 5
    // therefore goes back to 2, and one on cell 30 is held at 9.
    const Case cases[] = {
        {viewing.X(1), viewing.Y(0), {0, 1}},
        {viewing.X(5), viewing.Y(0), {0, 2}},   // inside the tab: its start
        {viewing.X(30), viewing.Y(0), {0, 9}},  // past the end: the end
        {viewing.X(1), viewing.Y(5), {1, 3}},   // below the last line: the end of it
        {1, viewing.Y(1), {1, 0}},              // the margin
    };
    for (const Case& c : cases) {
        viewing.view.ButtonDown(c.x, c.y, false, true);
        viewing.view.ButtonUp();
        EXPECT_EQ(viewing.Caret(), c.caret) << c.x << "," << c.y;
    }
    viewing.view.PlaceCaret({0, 0});
    // With the last argument false the press is ignored and must not move the caret.
    EXPECT_EQ(viewing.view.ButtonDown(viewing.X(1), viewing.Y(0), false, false), PressResult::Ignored);
    EXPECT_EQ(viewing.Caret(), (CellPosition{0, 0}));
}

TEST(ViewMouseTest, AClickPastAShortLineScrollsBackToItsEnd)
{
    Viewing viewing("ab\r\n" + std::string(200, 'x'), 10, 40);
    viewing.view.HScroll(kSetPosition, 100);
    // The caret is held at the line end, column 2, which lies left of the first visible column
    // 100, so the view has to scroll back to show it.
    viewing.view.ButtonDown(viewing.X(110), viewing.Y(0), false, true);
    EXPECT_EQ(viewing.Caret(), (CellPosition{0, 2}));
    EXPECT_EQ(viewing.view.FirstColumn(), 0); // 2 - 40 / 4, at least 0
}

TEST(ViewMouseTest, TheMarginSelectsWholeLines)
{
    Viewing viewing(JoinLines(10));
    // An x of 2 lies in the margin, where a press selects the whole line with its line break.
    EXPECT_EQ(viewing.view.ButtonDown(2, viewing.Y(3), false, true), PressResult::Captured);
    EXPECT_TRUE(viewing.view.Buffer().LineMode());
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "line3\r\n");
    // The pointer stays an arrow over the text while a margin selection is under way, and turns
    // back to an I-beam after the release.
    EXPECT_EQ(viewing.view.PointerAt(viewing.X(3), viewing.Y(3)), Pointer::Arrow);
    viewing.view.ButtonMove(viewing.X(3), viewing.Y(5)); // dragged out of the margin: still whole lines
    viewing.view.ButtonUp();
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "line3\r\nline4\r\nline5\r\n");
    EXPECT_EQ(viewing.view.PointerAt(viewing.X(3), viewing.Y(3)), Pointer::IBeam);

    // Shift extends from the anchor.
    viewing.view.ButtonDown(2, viewing.Y(1), true, true);
    viewing.view.ButtonUp();
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "line1\r\nline2\r\nline3\r\n");
}

TEST(ViewMouseTest, DraggingSelectsAndAClickInsideTheSelectionStartsADrag)
{
    Viewing viewing("hello world\r\nsecond");
    viewing.view.ButtonDown(viewing.X(2), viewing.Y(0), false, true);
    // The pointer is well away from the edges, so no auto-scroll is asked for.
    EXPECT_EQ(viewing.view.ButtonMove(viewing.X(4), viewing.Y(1)), 0);
    viewing.view.ButtonUp();
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "llo world\r\nseco");
    // A press inside the selection leaves it in place so that it can be dragged; clearing it here
    // would leave nothing to drag.
    EXPECT_EQ(viewing.view.ButtonDown(viewing.X(5), viewing.Y(0), false, true), PressResult::StartDrag);
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "llo world\r\nseco");
    // Cell {1, 4} is where the selection ends, and the end is outside it, so this press clears it
    // and begins a new one.
    EXPECT_EQ(viewing.view.ButtonDown(viewing.X(4), viewing.Y(1), false, true), PressResult::Captured);
    EXPECT_FALSE(viewing.view.Buffer().HasSelection());
}

TEST(ViewMouseTest, HoldingTheButtonAtAnEdgeScrolls)
{
    Viewing viewing(JoinLines(100), 10);
    viewing.view.VScroll(kSetPosition, 50);
    viewing.view.ButtonDown(viewing.X(2), viewing.Y(50), false, true);
    const int height = 10 * Viewing::kLineHeight;
    struct Case {
        int y;
        int interval;
    };
    // Within half a line (8 pixels) of an edge every 150 ms, more than half a line outside every 30 ms.
    for (const Case& c : {Case{7, 150}, Case{-8, 150}, Case{-9, 30}, Case{8, 0}, Case{height - 8, 0},
                          Case{height - 7, 150}, Case{height + 8, 150}, Case{height + 9, 30}})
        EXPECT_EQ(viewing.view.ButtonMove(viewing.X(2), c.y), c.interval) << c.y;

    viewing.view.ButtonMove(viewing.X(2), -20);
    // One tick scrolls one line and carries the selection along, using the pointer's last
    // position.
    viewing.view.AutoScrollTick();
    EXPECT_EQ(viewing.view.FirstLine(), 49);
    EXPECT_EQ(viewing.Caret(), (CellPosition{49, 2})); // on the top row
    // The text runs from the caret at {49, 2} to the anchor at {50, 2}, where the button went
    // down.
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "ne49\r\nli");
    viewing.view.ButtonUp();
    // After the release a late tick must not scroll any more.
    viewing.view.AutoScrollTick();
    EXPECT_EQ(viewing.view.FirstLine(), 49);
}

TEST(ViewMouseTest, ADoubleClickSelectsTheWordThere)
{
    Viewing viewing("  mov [ptr_1],a\r\n\xD6\xD0\xD6\xD0 x");
    struct Case {
        CellPosition at;
        std::string word;
    };
    // Brackets and underscore belong to a word, a comma is a word by itself, and a blank selects
    // nothing. Cell {1, 1} is the second half of a double-byte character and still yields the
    // whole run.
    for (const Case& c : {Case{{0, 8}, "[ptr_1]"}, Case{{0, 3}, "mov"}, Case{{0, 13}, ","}, Case{{1, 1}, "\xD6\xD0\xD6\xD0"},
                          Case{{0, 1}, ""}}) {
        // This drops the last case's selection; a press inside it would start a drag instead of
        // placing the caret.
        viewing.view.PlaceCaret({0, 0});
        viewing.view.ButtonDown(viewing.X(c.at.column), viewing.Y(c.at.line), false, true);
        viewing.view.ButtonUp();
        viewing.view.DoubleClick(viewing.X(c.at.column), viewing.Y(c.at.line));
        EXPECT_EQ(viewing.view.Buffer().SelectedText(), c.word) << c.at;
    }
}

TEST(ViewMouseTest, TheTipShowsWhatTheDebuggerSaysOfTheWord)
{
    Viewing viewing("  mov count,a");
    // The debugger is asked with the text from the start of the word to the line end, hence
    // "count,a" and not "count".
    viewing.debugger.tips["count,a"] = "RAM count (0010) => 05";
    TipAction tip = viewing.view.Hover(viewing.X(8), viewing.Y(0), false, true);
    EXPECT_EQ(tip.kind, TipAction::Show);
    EXPECT_EQ(tip.text, "RAM count (0010) => 05");
    // The tip stands where the word ends, at column 11, and one and a half line heights down,
    // below the row it describes.
    EXPECT_EQ(tip.x, viewing.view.XOfColumn(11));
    EXPECT_EQ(tip.y, Viewing::kLineHeight * 3 / 2);
    EXPECT_EQ(viewing.view.Hover(viewing.X(10), viewing.Y(0), false, true).kind, TipAction::Keep); // the same word

    EXPECT_EQ(viewing.view.SuppressTip().kind, TipAction::Hide); // a key
    // Suppressing the tip also forgets the word, so the same place shows it again.
    EXPECT_EQ(viewing.view.Hover(viewing.X(8), viewing.Y(0), false, true).kind, TipAction::Show);
    EXPECT_EQ(viewing.view.Hover(viewing.X(8), viewing.Y(0), true, true).kind, TipAction::Hide); // Shift
    EXPECT_EQ(viewing.view.Hover(viewing.X(3), viewing.Y(0), false, true).kind, TipAction::Keep); // nothing known
    // The debugger was asked about "mov" and had no tip for it, so the view left things as they
    // were.
    EXPECT_EQ(viewing.debugger.tipTexts.back(), "mov count,a");
    EXPECT_EQ(viewing.view.Hover(viewing.X(30), viewing.Y(0), false, true).kind, TipAction::Keep); // no text there
}

} // namespace
} // namespace editor::testing

/*
 * Checks how scroll bar codes, the wheel, the End key and go-to operations change a view's first
 * line and first column. Scroll requests are limited to the document's range, while caret moves
 * bring the caret into view by scrolling as far as needed. The tests use small windows, mostly ten
 * rows, so that the expected positions can be worked out by hand. A ScrollBarModel holds the
 * range, the page and the position.
 */
#include "view_fixture.h"

namespace editor::testing {
namespace {

TEST(ViewScrollingTest, LongDocumentsScaleTheVerticalBar)
{
    Viewing viewing(JoinLines(40000), 30);
    EXPECT_EQ(viewing.view.VerticalScale(), 2);
    // The range fits (40000 - 30) / 2 + 29 = 20014. At scale 1 the same sum for 100 lines gives 70
    // + 29 = 99.
    EXPECT_EQ(viewing.view.VerticalBar(), (ScrollBarModel{20014, 30, 0}));
    EXPECT_TRUE(viewing.view.VScroll(kThumbTrack, 100));
    // A bar position is multiplied by the scale, 100 * 2 = 200, and divided again when the bar is
    // read.
    EXPECT_EQ(viewing.view.FirstLine(), 200);
    EXPECT_EQ(viewing.view.VerticalBar().position, 100);

    Viewing short_(JoinLines(100), 30);
    EXPECT_EQ(short_.view.VerticalScale(), 1);
    EXPECT_EQ(short_.view.VerticalBar(), (ScrollBarModel{99, 30, 0}));
}

TEST(ViewScrollingTest, ScrollCodesMoveTheFirstLineWithinTheLines)
{
    struct Case {
        int code;
        int position;
        int first;
    };
    const Case cases[] = {
        {kLineUp, 0, 9},    {kLineDown, 0, 11}, {kPageUp, 0, 1},       {kPageDown, 0, 19},
        {kTop, 0, 0},       {kBottom, 0, 99},   {kSetPosition, 50, 50}, {kSetPosition, 500, 99},
        {kThumbTrack, 7, 7}, {42, 0, 10},       // an unknown code changes nothing
    };
    for (const Case& c : cases) {
        Viewing viewing(JoinLines(100), 10);
        viewing.view.VScroll(kSetPosition, 10);
        viewing.view.VScroll(c.code, c.position);
        EXPECT_EQ(viewing.view.FirstLine(), c.first) << c.code;
    }
}

TEST(ViewScrollingTest, TheHorizontalBarStopsAtColumn1024)
{
    Viewing viewing("short\r\n" + std::string(1500, 'x') + "\r\n", 10, 40);
    // The long line has 1500 columns, but the bar's range ends at 1024 and paging right does not
    // go past it.
    EXPECT_EQ(viewing.view.HorizontalBar(), (ScrollBarModel{1024, 40, 0}));
    viewing.view.HScroll(kBottom);
    EXPECT_EQ(viewing.view.FirstColumn(), 1024);
    viewing.view.HScroll(kPageDown);
    EXPECT_EQ(viewing.view.FirstColumn(), 1024);
    viewing.view.HScroll(kPageUp);
    // A horizontal page is 30 of the 40 columns: 1024 - 30 = 994.
    EXPECT_EQ(viewing.view.FirstColumn(), 994);
    viewing.view.HScroll(kTop);
    EXPECT_EQ(viewing.view.FirstColumn(), 0);

    // End on the long line passes it: the caret is brought into view.
    viewing.view.GoToLine(2);
    viewing.Key(ViewKey::End);
    EXPECT_EQ(viewing.Caret(), (CellPosition{1, 1500}));
    // The caret is placed 30 columns into the window, leaving a quarter of its width to the right.
    EXPECT_EQ(viewing.view.FirstColumn(), 1500 - 30);
    EXPECT_TRUE(viewing.view.CaretInView());
}

TEST(ViewScrollingTest, TheFirstLineStaysOnALineWhenLinesGoAway)
{
    Viewing viewing(JoinLines(50), 10);
    viewing.view.VScroll(kBottom);
    EXPECT_EQ(viewing.view.FirstLine(), 49);
    viewing.view.SelectAll();
    // Deleting everything leaves one line, so a first line of 49 would point past the document; it
    // has to come back to 0.
    viewing.view.KeyDown({ViewKey::Delete});
    EXPECT_EQ(viewing.document.LineCount(), 1);
    EXPECT_EQ(viewing.view.FirstLine(), 0);
    EXPECT_EQ(viewing.view.VerticalBar().position, 0);
}

TEST(ViewScrollingTest, TheWheelScrollsByItsLinesUnlessCtrlOrShiftIsHeld)
{
    Viewing viewing(JoinLines(100), 10);
    EXPECT_TRUE(viewing.view.Wheel(-1, 3, false, false));
    // A negative turn scrolls down, here by one step of 3 lines.
    EXPECT_EQ(viewing.view.FirstLine(), 3);
    EXPECT_FALSE(viewing.view.Wheel(-1, 3, false, true));
    EXPECT_FALSE(viewing.view.Wheel(-1, 3, true, false));
    viewing.view.Wheel(2, 3, false, false);
    EXPECT_EQ(viewing.view.FirstLine(), 0);
}

TEST(ViewScrollingTest, GoToOperationsBringTheLineIntoView)
{
    Viewing viewing(JoinLines(100), 10);
    viewing.view.GoToLine(50);
    EXPECT_EQ(viewing.Caret(), (CellPosition{49, 0}));
    EXPECT_EQ(viewing.view.FirstLine(), 40); // the caret on the last full row
    // A number past the end goes to the last line, whereas 0 is ignored.
    viewing.view.GoToLine(1000);
    EXPECT_EQ(viewing.Caret(), (CellPosition{99, 0}));
    viewing.view.GoToLine(0); // nothing
    EXPECT_EQ(viewing.Caret(), (CellPosition{99, 0}));

    // By the number a line had when the file was read: centred.
    viewing.view.GoToLineNumber(31);
    EXPECT_EQ(viewing.Caret(), (CellPosition{30, 0}));
    // Centring puts half the ten rows above the line: 30 - 5 = 25.
    EXPECT_EQ(viewing.view.FirstLine(), 25);
    // Unlike GoToLine, a number that no line has leaves the caret alone instead of going to the
    // last line.
    viewing.view.GoToLineNumber(500);
    EXPECT_EQ(viewing.Caret(), (CellPosition{30, 0}));

    // A statement (1-based line and column) far away is centred.
    viewing.view.ShowStatement(80, 5, 0);
    EXPECT_EQ(viewing.Caret(), (CellPosition{79, 4}));
    EXPECT_EQ(viewing.view.FirstLine(), 74);
    EXPECT_FALSE(viewing.view.Buffer().HasSelection());
}

} // namespace
} // namespace editor::testing

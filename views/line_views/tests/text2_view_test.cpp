/*
 * Checks the column model without any widget: key moves, clicks, the caret and horizontal
 * scrolling. Grid sets up a fixed geometry, and Place puts the cursor and scroll position anywhere
 * before the call under test. The expected numbers follow from 9 fixed columns, 3 characters a
 * cell and 8 of 16 cells shown, so changing one of these shifts most of them.
 */
#include "line_views/text2_view.h"
#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

namespace views {
namespace {

constexpr TextCellMetrics kCell{8, 16};

// Lines of a 9-character address and 16 cells of 3 characters (a memory
// dump's), 8 cells and 4 rows shown: a line ends at column 57.
class Grid : public Text2_View {
public:
    explicit Grid(int lines = 4) : Text2_View(kCell, 9, 3)
    {
        lineCount_ = lines;
        hUnits_ = 16;
        hPage_ = 8;
        dataCols_ = 24;
        // 264 by 64 pixels are 33 columns and 4 rows at 8 by 16 a character. Resize sets the row
        // page, and UpdateScrollBars then gives a largest hPos_ of 16 - 8 = 8.
        Resize(9 * 8 + 24 * 8, 64);
        UpdateScrollBars();
    }
    // Writes the fields directly, without range checks, notifications or a redraw request.
    void Place(int line, int col, int hPos = 0)
    {
        curLine_ = line;
        curCol_ = col;
        hPos_ = hPos;
    }
};

TEST(Text2ViewTest, HomeGoesToTheFirstDataColumnThenTheLineStart)
{
    struct Case {
        int from;
        bool handled;
        int to;
    };
    // Column 10 is the first data column: Home leaves it there but still reports the key as
    // handled. Column 9, the blank before the data, counts as fixed and goes to 0.
    const Case cases[] = {{15, true, 10}, {10, true, 10}, {4, true, 0}, {9, true, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        Grid view;
        view.Place(0, c.from);
        EXPECT_EQ(view.OnNavKey(kVkHome, false), c.handled) << c.from;
        EXPECT_EQ(view.CurCol(), c.to) << c.from;
    }
}

TEST(Text2ViewTest, CtrlHomeAndCtrlEndAlsoMoveTheLine)
{
    Grid view;
    view.Place(1, 20);
    EXPECT_TRUE(view.OnNavKey(kVkEnd, true));
    EXPECT_EQ(view.CurLine(), 3);
    EXPECT_EQ(view.CurCol(), 57);
    // Column 57 is data column 48, in the last of 16 cells, so a page of 8 has to start at cell 8.
    EXPECT_EQ(view.HPos(), 8);
    EXPECT_TRUE(view.OnNavKey(kVkHome, true));
    EXPECT_EQ(view.CurLine(), 0);
    EXPECT_EQ(view.CurCol(), 10);
    EXPECT_EQ(view.HPos(), 0);
    // The column is already 0, so the key counts as handled purely because the line moves.
    view.Place(2, 0);
    EXPECT_TRUE(view.OnNavKey(kVkHome, true));
    EXPECT_EQ(view.CurLine(), 0);
    EXPECT_EQ(view.CurCol(), 0);
}

TEST(Text2ViewTest, ArrowsCrossLineEndsAndBringTheViewBackToTheCursor)
{
    struct Case {
        int line, col, hPos, key;
        bool handled;
        int newLine, newCol, newHPos;
    };
    const Case cases[] = {
        {1, 10, 0, kVkLeft, true, 0, 57, 8},   // first data column: to the end of the line above
        {0, 10, 0, kVkLeft, false, 0, 10, 0},  // nothing above, nothing scrolled
        {0, 10, 3, kVkLeft, true, 0, 10, 0},   // only the view comes back
        {0, 12, 0, kVkLeft, true, 0, 11, 0},
        {0, 5, 0, kVkLeft, true, 0, 4, 0},
        {0, 0, 0, kVkLeft, false, 0, 0, 0},
        {0, 57, 8, kVkRight, true, 1, 10, 0},  // on to the next line's first data column
        {3, 57, 8, kVkRight, false, 3, 57, 8}, // the last line, scrolled fully right
        {3, 57, 2, kVkRight, true, 3, 57, 8},
        {0, 32, 0, kVkRight, true, 0, 33, 1},  // onto the page's last column: one cell on
    };
    for (const Case& c : cases) {
        // A fresh view for each case keeps one key's scrolling out of the next.
        Grid view;
        view.Place(c.line, c.col, c.hPos);
        EXPECT_EQ(view.OnNavKey(c.key, false), c.handled) << c.key << " at " << c.col;
        EXPECT_EQ(view.CurLine(), c.newLine) << c.key << " at " << c.col;
        EXPECT_EQ(view.CurCol(), c.newCol) << c.key << " at " << c.col;
        EXPECT_EQ(view.HPos(), c.newHPos) << c.key << " at " << c.col;
    }
}

TEST(Text2ViewTest, UpAndDownAreTheLineModels)
{
    Grid view;
    view.Place(0, 20);
    EXPECT_TRUE(view.OnNavKey(kVkDown, false));
    // The column survives a line move, as the base class changes just the line.
    EXPECT_EQ(view.CurLine(), 1);
    EXPECT_EQ(view.CurCol(), 20);
}

TEST(Text2ViewTest, AClickInTheAddressAreaIgnoresTheHorizontalScroll)
{
    Grid view(10);
    view.Place(0, 0, 2);
    view.VScroll(ScrollRequest::LineDown);
    // Clears the redraw request that the scroll by one line left, so the last check sees what the
    // clicks do.
    view.TakeInvalidated();
    view.Click(3 * 8 + 5, 2 * 16 + 5);
    EXPECT_EQ(view.CurCol(), 3);
    EXPECT_EQ(view.CurLine(), 3);
    view.Click(12 * 8, 0);
    // Column 12 lies in the data, where 2 cells of 3 characters are scrolled off: 12 + 6 = 18.
    EXPECT_EQ(view.CurCol(), 18);
    EXPECT_EQ(view.CurLine(), 1);
    EXPECT_FALSE(view.TakeInvalidated());
}

TEST(Text2ViewTest, TheCaretShowsOnlyWithTheFocusOnAShownCell)
{
    Grid view;
    view.Place(1, 10);
    view.FocusChanged(false);
    EXPECT_EQ(view.Caret(), std::nullopt);
    view.FocusChanged(true);
    EXPECT_EQ(view.Caret(), (CaretRect{10 * 8, 16, 2, 16}));
    view.FocusChanged(false);
    EXPECT_EQ(view.Caret(), std::nullopt);
    view.FocusChanged(true);
    EXPECT_EQ(view.Caret(), (CaretRect{10 * 8, 16, 2, 16}));

    // Scrolled across, the cell goes out of sight, and the caret with it.
    view.HScroll(ScrollRequest::PageDown);
    // A page step is 8 - 1 = 7 cells, so the data shown starts at character 21, well past the
    // cursor at 1.
    EXPECT_EQ(view.HPos(), 7);
    EXPECT_EQ(view.Caret(), std::nullopt);
    view.HScroll(ScrollRequest::Top);
    EXPECT_TRUE(view.Caret().has_value());
    // The position stays 0, so VScroll returns without notifying.
    view.VScroll(ScrollRequest::Bottom); // four lines fit: nothing to scroll
    view.Click(3 * 8, 0);
    EXPECT_EQ(view.Caret(), (CaretRect{3 * 8, 0, 2, 16}));
}

TEST(Text2ViewTest, TheHorizontalBarCountsCells)
{
    Grid view;
    // The bar's range ends at the last cell, 15, while the position itself stops at 8, where the
    // last page begins.
    EXPECT_EQ(view.HorizontalBar(), (ScrollBarState{0, 15, 8, 0}));
    EXPECT_EQ(view.MaxHPos(), 8);
    view.HScroll(ScrollRequest::Thumb, 20);
    // The thumb position 20 is clamped to the largest hPos_.
    EXPECT_EQ(view.HPos(), 8);
    EXPECT_TRUE(view.TakeInvalidated());
}

} // namespace
} // namespace views

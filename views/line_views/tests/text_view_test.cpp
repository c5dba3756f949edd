/*
 * Checks the line model on its own: row counts from the client size, the scroll range, and what
 * keys, bar requests and the wheel do to the top line and cursor. Lines sets the protected fields
 * as a derived view would and counts the two notifications. Most cases use 10 lines and a client
 * of 64 pixels at 16 a row, which makes a page of 4 and a largest top line of 6.
 */
#include "line_views/text_view.h"
#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

namespace views {
namespace {

constexpr TextCellMetrics kCell{8, 16};

// A view of `count` lines as a derived view sets them up, counting the
// notifications it hears.
class Lines : public Text_View {
public:
    // The fields are set before UpdateVScroll, which derives the scroll limit from them; the
    // tests' later Resize repeats that with the real page.
    Lines(int count, bool extra, int gap = 0, int header = 0) : Text_View(kCell)
    {
        lineCount_ = count;
        extraLine_ = extra;
        lineGap_ = gap;
        headerRows_ = header;
        UpdateVScroll();
    }
    // Sets the state without notifying, so the counters cover just the call under test.
    void Place(int top, int cur)
    {
        topLine_ = top;
        curLine_ = cur;
    }
    int scrolled = 0;
    int moved = 0;

protected:
    void OnScrolled() override { ++scrolled; }
    void OnCursorMoved() override { ++moved; }
};

TEST(TextViewTest, AnEmptyViewHasNothingToScrollOrMoveTo)
{
    Lines view(0, false);
    view.Resize(80, 64);
    // Without lines the range would end at -1; it is held at 0.
    EXPECT_EQ(view.VerticalBar(), (ScrollBarState{0, 0, 4, 0}));
    EXPECT_FALSE(view.VerticalBar().Scrolls());
    EXPECT_EQ(view.MaxTopLine(), 0);
    // No key may report a move here, as the frame would otherwise redraw for nothing.
    for (int key : {kVkNext, kVkEnd, kVkDown, kVkPrior, kVkHome, kVkUp})
        EXPECT_FALSE(view.OnNavKey(key, false)) << key;
    EXPECT_EQ(view.moved, 0);
    EXPECT_FALSE(view.TakeInvalidated());
}

TEST(TextViewTest, TheExtraLineCountsInTheRangeAndTheLargestTopLine)
{
    Lines view(10, true);
    view.Resize(80, 64);
    EXPECT_EQ(view.PageRows(), 4);
    EXPECT_EQ(view.VerticalBar(), (ScrollBarState{0, 10, 4, 0}));
    EXPECT_EQ(view.MaxTopLine(), 7);
    EXPECT_TRUE(view.VerticalBar().Scrolls());
}

TEST(TextViewTest, TheClientSizeGivesColumnsRowsAndAPageOfAtLeastOneRow)
{
    struct Case {
        int width, height, gap, header;
        int cols, rows, page;
    };
    // 81 by 65 pixels show part of an 11th column and a 5th row, but the page stays 4. With rows
    // of 17 pixels, 64 hold 3 whole ones, and the header takes one of them. The header alone would
    // leave a page of 0, which is raised to 1.
    const Case cases[] = {
        {80, 64, 0, 0, 10, 4, 4},
        {81, 65, 0, 0, 11, 5, 4},
        {80, 10, 0, 0, 10, 1, 1},   // shorter than a row
        {80, 64, 1, 1, 10, 4, 2},   // rows of 17 pixels under a header
        {80, 16, 0, 1, 10, 1, 1},   // the header alone
    };
    for (const Case& c : cases) {
        Lines view(20, false, c.gap, c.header);
        view.Resize(c.width, c.height);
        EXPECT_EQ(view.VisibleCols(), c.cols) << c.width;
        EXPECT_EQ(view.VisibleRows(), c.rows) << c.height;
        EXPECT_EQ(view.PageRows(), c.page) << c.height;
    }
}

TEST(TextViewTest, AnEmptyClientChangesNothing)
{
    Lines view(20, false);
    view.Resize(80, 64);
    // A width of 0 returns before anything is stored but the size, so the page of 4 and the limit
    // 20 - 4 = 16 stand.
    view.Resize(0, 64);
    EXPECT_EQ(view.PageRows(), 4);
    EXPECT_EQ(view.MaxTopLine(), 16);
}

TEST(TextViewTest, NavigationKeysMoveTheCursorAndKeepItOnThePage)
{
    struct Case {
        int top, cur, key;
        bool handled;
        int newTop, newCur;
    };
    // 10 lines, a page of 4: the top line goes up to 6.
    const Case cases[] = {
        {3, 0, kVkPrior, false, 3, 0}, // nothing above the cursor
        {4, 5, kVkPrior, true, 0, 1},
        {0, 0, kVkNext, true, 4, 4},
        {6, 8, kVkNext, true, 6, 9},
        {6, 9, kVkNext, false, 6, 9}, // the top at its largest, the cursor on the last line
        {0, 0, kVkEnd, true, 6, 9},
        {6, 9, kVkEnd, false, 6, 9},
        {6, 9, kVkHome, true, 0, 0},
        {4, 4, kVkUp, true, 3, 3},
        {6, 9, kVkDown, false, 6, 9},
        {0, 3, kVkDown, true, 1, 4},
        {0, 3, kVkLeft, false, 0, 3},
        {0, 3, kVkRight, false, 0, 3},
    };
    for (const Case& c : cases) {
        Lines view(10, false);
        view.Resize(80, 64);
        view.Place(c.top, c.cur);
        EXPECT_EQ(view.OnNavKey(c.key, false), c.handled) << c.key << " at " << c.cur;
        EXPECT_EQ(view.TopLine(), c.newTop) << c.key << " at " << c.cur;
        EXPECT_EQ(view.CurLine(), c.newCur) << c.key << " at " << c.cur;
        // A handled key notifies once and asks for a redraw; an unhandled one does neither.
        EXPECT_EQ(view.moved, view.TakeInvalidated() ? 1 : 0);
    }
}

TEST(TextViewTest, ScrollBarRequestsStayInRangeAndTellTheView)
{
    struct Case {
        int top;
        ScrollRequest request;
        int thumb, newTop;
    };
    // Page steps are 3 lines, one less than the page, so 0 goes to 3 and 5 to 2. A thumb at 9 is
    // held at 6.
    const Case cases[] = {
        {0, ScrollRequest::LineDown, 0, 1},   {0, ScrollRequest::LineUp, 0, 0},
        {0, ScrollRequest::PageDown, 0, 3},   {5, ScrollRequest::PageUp, 0, 2},
        {0, ScrollRequest::Thumb, 9, 6},      {0, ScrollRequest::Bottom, 0, 6},
        {4, ScrollRequest::Top, 0, 0},        {4, ScrollRequest::EndScroll, 0, 4},
    };
    for (const Case& c : cases) {
        Lines view(10, false);
        view.Resize(80, 64);
        view.Place(c.top, 0);
        view.VScroll(c.request, c.thumb);
        EXPECT_EQ(view.TopLine(), c.newTop) << static_cast<int>(c.request);
        // Requests that leave the top line where it was must neither notify nor redraw.
        const int told = c.top != c.newTop ? 1 : 0;
        EXPECT_EQ(view.scrolled, told) << static_cast<int>(c.request);
        EXPECT_EQ(view.TakeInvalidated(), told == 1);
        EXPECT_EQ(view.VerticalBar().position, c.newTop);
    }
}

TEST(TextViewTest, TheWheelScrollsByItsLinesButNotWithShiftOrCtrl)
{
    Lines view(10, false);
    view.Resize(80, 64);
    view.Place(5, 0);
    EXPECT_TRUE(view.Wheel(1, 3, false));
    EXPECT_EQ(view.TopLine(), 2);
    EXPECT_TRUE(view.Wheel(-1, 3, false));
    EXPECT_TRUE(view.Wheel(-1, 3, false));
    // Two notches down give 2 + 3 = 5 and then 8, clamped to 6.
    EXPECT_EQ(view.TopLine(), 6);
    EXPECT_EQ(view.scrolled, 3);
    // The wheel with Shift or Ctrl is declined before anything changes, so the count of
    // notifications stays at 3.
    EXPECT_FALSE(view.Wheel(1, 3, true));
    EXPECT_EQ(view.TopLine(), 6);
    EXPECT_EQ(view.scrolled, 3);
}

TEST(TextViewTest, FewerLinesPullTheTopLineBack)
{
    Lines view(10, false);
    view.Resize(80, 64);
    view.VScroll(ScrollRequest::Bottom);
    EXPECT_EQ(view.TopLine(), 6);
    // 160 pixels hold 10 rows, so all lines fit, the limit drops to 0 and the clamp in
    // UpdateVScroll brings the top line from 6 to 0.
    view.Resize(80, 160);
    EXPECT_EQ(view.MaxTopLine(), 0);
    EXPECT_EQ(view.TopLine(), 0);
}

} // namespace
} // namespace views

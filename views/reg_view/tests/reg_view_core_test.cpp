// The register view's model: the cell texts, the flow of cells into rows,
// the typed digits, the change colour and the view outside a session.
#include "reg_view/reg_view_core.h"

#include "debug_target/fake_debug_target.h"
#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

#include <map>

namespace views {
namespace {

// The expected pixel positions follow from this cell size: x is the column times 8 and y the row
// times 16, so x 80 is column 10 and y 16 is row 1.
constexpr TextCellMetrics kCell{8, 16};

TEST(RegCellLayoutTest, CellTextsTakeTheDigitsOfTheWidth)
{
    struct Case {
        const char* name;
        int width;
        std::uint32_t value;
        const char* text;
    };
    const Case cases[] = {
        {"R0", 4, 5, " R0 = 5"},
        {"AB", 16, 0x1234, " AB = 1234"},
        {"PC", 24, 0x12AB, " PC = 0012AB"},
        {"W", 32, 0xDEADBEEF, " W = DEADBEEF"},
    };
    for (const Case& c : cases) {
        // Four bits make one digit, so widths 4, 16, 24 and 32 give 1, 4, 6 and 8. The other four
        // characters of a cell are the leading blank and " = ": "AB" with 4 digits makes 10.
        const int digits = RegValueDigits(MakeAttribute(c.width, 1));
        EXPECT_EQ(RegCellText(c.name, c.value, digits), c.text);
        EXPECT_EQ(static_cast<int>(RegCellText(c.name, c.value, digits).size()),
                  static_cast<int>(std::string(c.name).size()) + digits + 4);
    }
}

TEST(RegCellLayoutTest, CellsFlowIntoRowsOfTheFullColumns)
{
    // Cells of 12 columns end at columns 11, 23 and 35. A fourth would end at 47, outside the 40
    // columns, so it opens row 1 and ends at 11 again.
    const RegLayout four = LayoutRegCells({{12, 4}, {12, 4}, {12, 4}, {12, 4}}, 40);
    ASSERT_EQ(four.cells.size(), 4u);
    EXPECT_EQ(four.rowCount, 2);
    EXPECT_EQ(four.totalWidth, 40);
    const int rows[] = {0, 0, 0, 1};
    const int lasts[] = {11, 23, 35, 11};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(four.cells[i].row, rows[i]);
        EXPECT_EQ(four.cells[i].lastColumn, lasts[i]);
        EXPECT_EQ(four.cells[i].firstInRow, i == 0 || i == 3);
    }

    // A cell wider than the page is not split: it takes a row to itself and widens the whole
    // layout to 50. The cell after it has to wrap once more, which makes three rows.
    const RegLayout wide = LayoutRegCells({{12, 4}, {50, 8}, {12, 4}}, 40);
    EXPECT_EQ(wide.totalWidth, 50);
    EXPECT_EQ(wide.rowCount, 3);
    EXPECT_EQ(wide.cells[1].lastColumn, 49);
}

TEST(RegCellLayoutTest, AHexDigitReplacesOneNibble)
{
    // Nibbles count from the low end, so nibble 1 of 0x1234 is the 3.
    EXPECT_EQ(WithHexDigit(0x1234, 1, 0xA), 0x12A4u);
    EXPECT_EQ(WithHexDigit(0x1234, 0, 0xF), 0x123Fu);
    EXPECT_EQ(WithHexDigit(0x1234, 7, 0x8), 0x80001234u);
    // A 32-bit value has nibbles 0 to 7; an index of 8 leaves it as it was.
    EXPECT_EQ(WithHexDigit(0x1234, 8, 0x8), 0x1234u);
}

// Registers AB (16 bits, 0x1234), R0 (4 bits), PC (24 bits) at 0x60000000 + n.
class RegViewCoreTest : public ::testing::Test, public RegGroupSource {
protected:
    RegViewCoreTest()
    {
        // The two lists run in parallel: a name and its address share an index, so a test must
        // change both together.
        names = {"AB", "R0", "PC"};
        addresses = {0x60000001, 0x60000002, 0x60000003};
        target.SetCell(addresses[0], 16, 0x1234);
        target.SetCell(addresses[1], 4, 5);
        target.SetCell(addresses[2], 24, 0x12AB);
    }
    RegViewCore& Make(int columns = 40, int rows = 4)
    {
        // The fixture is itself the group source, so the view reads the lists, the session flag
        // and the target straight from the test's members.
        view = std::make_unique<RegViewCore>(kCell, *this);
        view->SetIndex(0);
        view->Resize(columns * kCell.charWidth, rows * kCell.lineHeight);
        return *view;
    }
    std::vector<DisplayText> Shown()
    {
        DisplayList list;
        view->Draw(list);
        return list.Texts();
    }
    // The cursor placed on (column, row) of the page, with the focus.
    void Place(int column, int row)
    {
        view->FocusChanged(true);
        // The extra pixel puts the click inside the cell instead of on its edge.
        view->Click(column * kCell.charWidth + 1, row * kCell.lineHeight + 1);
    }

    bool SessionActive() override { return session; }
    DebugTarget& Target() override { return target; }
    void GetRegisterGroupLists(int index, std::vector<std::string>& n, std::vector<std::uint32_t>& a) override
    {
        // Only group 0 has registers; another index gives two empty lists.
        n = index == 0 ? names : std::vector<std::string>{};
        a = index == 0 ? addresses : std::vector<std::uint32_t>{};
    }
    // Stands in for the edit dialog: it drops the last register, PC at first, from both lists and
    // reports a change.
    bool EditRegisterGroup(int) override
    {
        names.pop_back();
        addresses.pop_back();
        return true;
    }
    void RepaintDebugViews() override { ++repaints; }

    bool session = true;
    FakeDebugTarget target;
    std::vector<std::string> names;
    std::vector<std::uint32_t> addresses;
    int repaints = 0;
    // Declared last, so it is destroyed first, while the target and the lists it reads through the
    // fixture still exist.
    std::unique_ptr<RegViewCore> view;
};

TEST_F(RegViewCoreTest, DrawsTheCellsOfEachRowChangedOnesInRed)
{
    // AB takes 10 columns and R0 7, so R0 starts at x 80. PC needs 12 more, which would reach 29
    // of 22 columns, and goes to the second row.
    Make(22);
    target.BeginRun();
    // Set after BeginRun, so that R0 alone differs from its value at the start of the run.
    target.SetValue(addresses[1], 6);
    const std::vector<DisplayText> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (DisplayText{0, 0, " AB = 1234", RegViewCore::kNearBlack}));
    EXPECT_EQ(shown[1], (DisplayText{80, 0, " R0 = 6", kChangedColour}));
    EXPECT_EQ(shown[2], (DisplayText{0, 16, " PC = 0012AB", RegViewCore::kNearBlack}));
    EXPECT_EQ(view->SectionName(), "REGISTER0");
}

TEST_F(RegViewCoreTest, AHexDigitOverwritesTheValueDigitUnderTheCursor)
{
    Make();
    // " AB = 1234": the digits stand in columns 6 to 9.
    Place(8, 0);
    // Column 8 is one left of the last digit in column 9, hence nibble 1: 0x1234 becomes 0x12A4.
    EXPECT_TRUE(view->TypeChar('a'));
    EXPECT_EQ(target.ReadTargetValue(addresses[0]).value, 0x12A4u);
    EXPECT_EQ(view->CursorColumn(), 9);
    EXPECT_EQ(repaints, 1);

    // Not a digit, or not on a value digit: nothing.
    EXPECT_FALSE(view->TypeChar('g'));
    // Column 3 is the blank between the name and the equals sign.
    Place(3, 0);
    EXPECT_FALSE(view->TypeChar('1'));
    // The one write is that of the 'a' above, so neither refused key reached the target.
    EXPECT_EQ(target.Writes().size(), 1u);
}

TEST_F(RegViewCoreTest, OutsideASessionNothingIsDrawnAndDigitsAreIgnored)
{
    Make();
    Place(8, 0);
    // The cursor already stands on a digit, so the refusal below comes from the session and not
    // from the position.
    session = false;
    view->Refresh();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(view->TypeChar('1'));
    EXPECT_TRUE(target.Writes().empty());
}

TEST_F(RegViewCoreTest, TheCursorKeysMoveAndScrollAndTheCaretShowsOnThePage)
{
    // With 10 columns each register has a row of its own, of 10, 7 and 12 columns. The page shows
    // two of the three rows.
    Make(10, 2);
    EXPECT_EQ(view->Layout().totalWidth, 12);
    EXPECT_EQ(view->HorizontalBar(), (ScrollBarState{0, 11, 10, 0}));
    Place(9, 0);
    EXPECT_EQ(view->Caret(), (CaretRect{72, 0, 2, 16}));
    view->OnNavKey(kVkRight, false);
    EXPECT_EQ(view->FirstColumn(), 1);
    // End goes to the layout's full width of 12, although the AB row is only 10 wide. The scroll
    // stops at 2, which is 12 columns less the page's 10.
    view->OnNavKey(kVkEnd, false);
    EXPECT_EQ(view->CursorColumn(), 12);
    EXPECT_EQ(view->FirstColumn(), 2);
    view->OnNavKey(kVkDown, false);
    view->OnNavKey(kVkDown, false);
    view->OnNavKey(kVkDown, false);
    EXPECT_EQ(view->CursorRow(), 2);
    EXPECT_EQ(view->TopLine(), 1);
    view->OnNavKey(kVkHome, true);
    EXPECT_EQ(view->CursorRow(), 0);
    EXPECT_EQ(view->FirstColumn(), 0);
    EXPECT_EQ(view->Caret(), (CaretRect{0, 0, 2, 16}));
    view->FocusChanged(false);
    EXPECT_EQ(view->Caret(), std::nullopt);
}

TEST_F(RegViewCoreTest, EditAlignmentLaysOutTheEditedGroup)
{
    Make();
    ASSERT_EQ(Shown().size(), 3u);
    // The edit removes PC from the source's lists; two texts afterwards show that the view read
    // them again.
    EXPECT_TRUE(view->EditAlignment());
    EXPECT_EQ(Shown().size(), 2u);
}

} // namespace
} // namespace views

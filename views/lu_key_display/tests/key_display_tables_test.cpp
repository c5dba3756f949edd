/*
 * Checks the layout of the two key tables cell by cell and then the drawing items made from them.
 * The layout tests feed numbered keys through LayOutKeyTables and compare texts, so a wrong feed
 * order or start cell shows up as a shifted number. The drawing tests compare positions, colours
 * and the order of items. Their expected pixels rest on cells 16 high and a width chosen by each
 * test.
 */
#include "lu_key_display/key_display_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

namespace views {
namespace {

using Row = std::vector<std::string>;

// Each name carries its place in the list, so K8 in a cell means that the ninth key landed there.
std::vector<std::string> Keys(int count)
{
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("K" + std::to_string(i));
    return keys;
}

// Keeps the texts only; whether a cell counts as a key has to be checked on the table itself.
std::vector<Row> Texts(const KeyTable& table)
{
    std::vector<Row> rows;
    for (const std::vector<KeyCell>& cells : table.cells) {
        Row& row = rows.emplace_back();
        for (const KeyCell& cell : cells)
            row.push_back(cell.text);
    }
    return rows;
}

// Expected for the title row, whose text is kept apart from the cells, and for label rows left
// without a port.
const Row kBlank4{"", "", "", ""};
// Expected for key rows whose cells hold no key.
const Row kNone4{"X", "X", "X", "X"};

// The matrix of input P1 and output P2 with the keys of its first column.
std::vector<Row> OneInputOneOutput(const Row& firstColumn)
{
    std::vector<Row> rows{{"", "", "", "", ""}, {"Input", "P2.0", "P2.1", "P2.2", "P2.3"}};
    for (size_t pin = 0; pin < 4; ++pin)
        rows.push_back({"P1." + std::to_string(pin), firstColumn[pin], "X", "X", "X"});
    return rows;
}

// The trailing underscore sets the expected direct table apart from `direct`, the number of direct
// keys.
struct TablesCase {
    const char* name;
    std::vector<std::string> ports, inputs, outputs;
    std::uint32_t scan, direct;
    std::vector<std::string> keys;
    std::vector<Row> matrix;
    std::vector<Row> direct_;
};

TEST(KeyDisplayTablesTest, KeysFillTheMatrixThenTheDirectCells)
{
    // In the second case the limit of 8 + 2 stops the feed at K9 although the list has 12 keys. In
    // the third, cells 1 to 5 are reserved (5 + 7 / 4 = 6) and the rest find the list used up. In
    // the last, P1 is an input but not among the ports, so the second label row stays blank while
    // K4 still lands below it.
    const std::vector<TablesCase> cases = {
        {"no matrix keys: the direct cells take the first keys",
         {"P0", "P1", "P2"}, {"P1"}, {"P2"}, 0, 3, Keys(4),
         OneInputOneOutput(kNone4),
         {kBlank4, {"P1.0", "P1.1", "P1.2", "P1.3"}, {"K0", "K1", "K2", "X"}, {"P2.0", "P2.1", "P2.2", "P2.3"}, kNone4}},
        {"eight matrix keys go column by column; the direct cells start at 7",
         {"P1", "P2", "P3"}, {"P1"}, {"P2", "P3"}, 8, 2, Keys(12),
         {{"", "", "", "", "", "", "", "", ""},
          {"Input", "P2.0", "P2.1", "P2.2", "P2.3", "P3.0", "P3.1", "P3.2", "P3.3"},
          {"P1.0", "K0", "K4", "X", "X", "X", "X", "X", "X"},
          {"P1.1", "K1", "K5", "X", "X", "X", "X", "X", "X"},
          {"P1.2", "K2", "K6", "X", "X", "X", "X", "X", "X"},
          {"P1.3", "K3", "K7", "X", "X", "X", "X", "X", "X"}},
         {kBlank4, {"P1.0", "P1.1", "P1.2", "P1.3"}, kNone4, {"P2.0", "P2.1", "P2.2", "P2.3"}, {"X", "X", "K8", "K9"},
          {"P3.0", "P3.1", "P3.2", "P3.3"}, kNone4}},
        {"a list shorter than the key counts: X from its end on",
         {"P1", "P2"}, {"P1"}, {"P2"}, 4, 4, Keys(2),
         OneInputOneOutput({"K0", "K1", "X", "X"}),
         {kBlank4, {"P1.0", "P1.1", "P1.2", "P1.3"}, kNone4, {"P2.0", "P2.1", "P2.2", "P2.3"}, kNone4}},
        {"ports that are neither input nor output get no row; a short port list leaves rows blank",
         {"P0", "P2", "P5"}, {"P1"}, {"P2"}, 0, 5, Keys(5),
         OneInputOneOutput(kNone4),
         {kBlank4, {"P2.0", "P2.1", "P2.2", "P2.3"}, {"K0", "K1", "K2", "K3"}, kBlank4, {"K4", "X", "X", "X"}}},
    };
    for (const TablesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyDisplayTables tables =
            LayOutKeyTables({c.ports, c.inputs, c.outputs, c.scan, c.direct, "IDLE", c.keys});
        EXPECT_EQ(Texts(tables.matrix), c.matrix);
        EXPECT_EQ(Texts(tables.direct), c.direct_);
        EXPECT_EQ(tables.matrix.title, "MatrixKey (IDLE)");
        EXPECT_EQ(tables.direct.title, "DirectKey (IDLE)");
    }
}

// The matrix has 2 * 4 + 2 rows and 4 + 1 columns, the direct table 3 * 2 + 1 rows. The eight
// matrix keys all go to P1's first two columns, so P2's rows hold none.
TEST(KeyDisplayTablesTest, TwoInputPortsAndOneOutputPortGiveTenRowsOfFiveColumns)
{
    const std::vector<std::string> ports{"P1", "P2", "P3"}, inputs{"P1", "P2"}, outputs{"P3"}, keys = Keys(20);
    const KeyDisplayTables tables = LayOutKeyTables({ports, inputs, outputs, 8, 4, "S", keys});
    EXPECT_EQ(tables.matrix.Rows(), 10);
    EXPECT_EQ(tables.matrix.Columns(), 5);
    // Eight input pins down the label column: P1 above P2.
    EXPECT_EQ(tables.matrix.cells[6][0].text, "P2.0");
    EXPECT_EQ(tables.matrix.cells[2][2].text, "K4");
    EXPECT_EQ(tables.matrix.cells[5][2].text, "K7");
    EXPECT_EQ(tables.matrix.cells[6][1].text, "X");
    ASSERT_EQ(tables.direct.Rows(), 7);
    for (int row : {1, 3, 5})
        EXPECT_FALSE(tables.direct.cells[static_cast<size_t>(row)][0].key) << row;
    // Key scan 8: cells 1 to 6 are the matrix's, cell 7 takes the ninth key.
    EXPECT_EQ(Texts(tables.direct)[4], (Row{"X", "X", "K8", "K9"}));
    // The feed stops at 8 + 4 = 12 keys, so K11 is the last although the list has 20.
    EXPECT_EQ(Texts(tables.direct)[6], (Row{"K10", "K11", "X", "X"}));
    EXPECT_TRUE(tables.direct.cells[4][2].key);
    EXPECT_FALSE(tables.direct.cells[4][1].key);
}

TEST(KeyDisplayTablesTest, DrawsTheDirectTableAboveTheMatrixWithItsGrids)
{
    const std::vector<std::string> ports{"P1", "P2"}, inputs{"P1"}, outputs{"P2"}, keys{"GREET", "COUNT"};
    const int cw = 99;
    const KeyDisplayPicture picture = DrawKeyTables(LayOutKeyTables({ports, inputs, outputs, 1, 1, "IDLE", keys}), cw);
    // Direct rows R = 5, matrix rows M = 6, columns C = 5.
    EXPECT_EQ(picture.width, 5 * cw);
    EXPECT_EQ(picture.height, (5 + 6 + 1) * 16);
    const std::vector<DisplayText> texts = picture.list.Texts();
    // Gives the first match in drawing order. Pin labels occur in both tables, so "P2.3" means the
    // one in the direct table, drawn first.
    const auto at = [&](const std::string& text) {
        for (const DisplayText& t : texts)
            if (t.text == text)
                return t;
        ADD_FAILURE() << text;
        return DisplayText{};
    };
    // Five direct rows and the gap row lie above the matrix.
    const int top = 6 * 16;
    EXPECT_EQ(at("DirectKey (IDLE)"), (DisplayText{2, 0, "DirectKey (IDLE)", {Colour::WindowText}}));
    EXPECT_EQ(at("MatrixKey (IDLE)"), (DisplayText{2, top, "MatrixKey (IDLE)", {Colour::WindowText}}));
    // The label hangs 18 below the table's top, while the column labels of the same row stand at
    // 16.
    EXPECT_EQ(at("Input"), (DisplayText{2, top + 18, "Input", {Colour::WindowText}}));
    EXPECT_EQ(at("P2.3"), (DisplayText{3 * cw + 2, 48, "P2.3", {Colour::WindowText}}));
    EXPECT_EQ(at("GREET"), (DisplayText{cw + 2, top + 32, "GREET", kKeyColour}));
    // Cell 1 of the direct table is the matrix's (key scan 1): COUNT is in cell 6.
    EXPECT_EQ(at("COUNT"), (DisplayText{cw + 2, 64, "COUNT", kKeyColour}));

    // A key name first covers its cell.
    const std::vector<DisplayItem>& items = picture.list.Items();
    const auto greet = std::find_if(items.begin(), items.end(), [](const DisplayItem& item) {
        return std::holds_alternative<DisplayText>(item) && std::get<DisplayText>(item).text == "GREET";
    });
    // Keeps greet - 1 in range. The fill must come directly before the text, or it would cover the
    // name.
    ASSERT_NE(greet, items.begin());
    EXPECT_EQ(*(greet - 1), DisplayItem(DisplayFill{cw + 2, top + 32, cw - 2, 16, {Colour::Window}}));

    std::vector<DisplayLine> lines;
    for (const DisplayItem& item : items)
        if (const auto* line = std::get_if<DisplayLine>(&item))
            lines.push_back(*line);
    // Direct: 5 row tops + bottom, 2 edges, 3 inner columns; matrix: 6 + 1, 2, 4.
    ASSERT_EQ(lines.size(), 11u + 13u);
    for (const DisplayLine& line : lines)
        EXPECT_EQ(line.pen, kGridPen);
    // Items 0 to 4 are the direct table's row tops, 5 its bottom, 6 and 7 its edges and 8 to 10
    // its inner columns. The matrix starts at 11, and after 7 horizontal lines and 2 edges its
    // first inner column is 11 + 9.
    EXPECT_EQ(lines[0], (DisplayLine{0, 0, 4 * cw, 0, kGridPen}));
    EXPECT_EQ(lines[5], (DisplayLine{0, 5 * 16, 4 * cw, 5 * 16, kGridPen}));
    // The inner columns leave the title row open.
    EXPECT_EQ(lines[8], (DisplayLine{cw, 16, cw, 5 * 16, kGridPen}));
    EXPECT_EQ(lines[11 + 9], (DisplayLine{0 + cw, top + 16, cw, top + 6 * 16, kGridPen}));
    EXPECT_EQ(lines.back(), (DisplayLine{4 * cw, top + 16, 4 * cw, top + 6 * 16, kGridPen}));
}

// Without an output port the matrix is one column wide: the scroll width
// still covers the four direct columns.
TEST(KeyDisplayTablesTest, TheScrollWidthCoversTheDirectTableOfAChipWithoutOutputs)
{
    const std::vector<std::string> ports{"P1"}, inputs{"P1"}, outputs, keys{"A"};
    const KeyDisplayPicture picture = DrawKeyTables(LayOutKeyTables({ports, inputs, outputs, 0, 1, "S", keys}), 90);
    // The matrix has only its label column here, so the width comes from the direct table's four.
    EXPECT_EQ(picture.width, 4 * 90);
    // One port gives 3 direct rows; the matrix has 4 pin rows and its 2 upper rows, and one row is
    // the gap.
    EXPECT_EQ(picture.height, (3 + 6 + 1) * 16);
}

} // namespace
} // namespace views

/*
 * Drives TabHBarModel without a window, against fake accessors and text sources that stand for the
 * debugger's memory and registers. FakeMemory and the fixture's variables are read through lambdas
 * at each call, so a test can change them after Make and see the model follow. The tests select a
 * page first, then check indices, texts, colours, cursor moves, edits or statistics. Layout words
 * are written as sub-pages, rows and columns from the high byte down.
 */
#include "memdump_tab_bar/tab_bar_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace views {
namespace {

// 4-bit cells: a write keeps the low 4 bits; cells from `size` up are not available.
struct FakeMemory {
    // A cell that differs from its snapshot reads as changed; an address absent from a map counts
    // as 0.
    std::map<std::uint32_t, std::int32_t> cells, snapshot;
    std::uint32_t size = 512;
    std::int32_t flags = 1;
    std::vector<std::pair<int, std::uint32_t>> calls;

    PageAccessor Accessor()
    {
        return [this](std::uint32_t index, std::int32_t* value, std::int32_t* operation) {
            // Logged before the branches below overwrite the operation with a status.
            calls.emplace_back(*operation, index);
            if (*operation == kPageQuery) {
                *value = flags;
            } else if (*operation == kPageRead) {
                *value = index < size ? cells[index] : 0;
                *operation = index >= size ? 0 : cells[index] == snapshot[index] ? 1 : 2;
            } else if (*operation == kPageWrite && index < size) {
                // Dropping the upper bits lets a test see a read-back that differs from what was
                // typed.
                cells[index] = *value & 0xF;
            }
        };
    }
};

struct TabBarModelTest : testing::Test {
    FakeMemory memory;
    int runState = 0;
    bool ice = false;
    std::vector<int> notes;

    TabHBarModel Make(std::vector<TabPage> pages)
    {
        // The callbacks go by position: run state, ICE in use, frame notice, build succeeded, show
        // register, run statistics. The last three stay empty here.
        return TabHBarModel(std::move(pages), {[this] { return runState; }, [this] { return ice; },
                                               [this](int code) { notes.push_back(code); }, {}, {}, {}});
    }
    // 16 columns x 8 rows x 4 sub-pages of 1-digit cells.
    TabPage Ram(std::string name = "RAM") { return {7, std::move(name), 0, 0x040810, memory.Accessor(), {}}; }
};

TEST_F(TabBarModelTest, GridRowsCellsAndLabels)
{
    // 0x92 holds 5 against a snapshot of 0 and so reads as changed; 0x93 equals its snapshot.
    memory.cells = {{0x92, 5}, {0x93, 7}};
    memory.snapshot = {{0x93, 7}};
    TabHBarModel bar = Make({Ram()});
    bar.SelectPage(0);
    bar.SetSubPage(1);
    EXPECT_EQ(bar.RowLabel(1), " 0090 ");
    EXPECT_EQ(bar.RowLabelChars(), 6);
    // Sub-page 1, row 1, column 2: (1 * 8 + 1) * 16 + 2 = 0x92.
    EXPECT_EQ(bar.CellIndex(2, 1), 0x92u);
    EXPECT_EQ(bar.GridCell(2, 1).text, " 5 ");
    EXPECT_TRUE(bar.GridCell(2, 1).red) << "changed since the run began";
    EXPECT_FALSE(bar.GridCell(3, 1).red);
    // Cell 0x93 now lies beyond the end, so its status is 0 instead of 1.
    memory.size = 0x90;
    EXPECT_TRUE(bar.GridCell(3, 1).red) << "not available";
    EXPECT_EQ(bar.SubPageLabels(), (std::vector<std::string>{"0x000", "0x080", "0x100", "0x180"}));
    EXPECT_TRUE(bar.ShowsRunStatistics());
    ice = true;
    EXPECT_FALSE(bar.ShowsRunStatistics());
}

TEST_F(TabBarModelTest, WideLabelsAndSubPageLabelFormatsFollowThePage)
{
    memory.flags = 2;
    TabHBarModel bar = Make({{8, "Wide", 0, 0x400810, memory.Accessor(), {}}, {9, "Big", 0, 0x802020, {}, {}},
                             {1, "Groups", 0, 0x030402, {}, {}}});
    bar.SelectPage(0);
    EXPECT_EQ(bar.RowLabelChars(), 7);
    EXPECT_EQ(bar.RowLabel(2), " Page2 ");
    // 16 x 8 cells in 64 sub-pages make 0x2000, which takes four digits; the last sub-page starts
    // at 63 * 128 = 0x1F80.
    EXPECT_EQ(bar.SubPageLabels().back(), "0x1F80");
    EXPECT_EQ(bar.CellDigits(), 2);
    bar.SelectPage(1);
    // 32 x 32 x 128 cells make 0x20000, hence five digits, and one sub-page is 0x400 cells.
    EXPECT_EQ(bar.SubPageLabels()[1], "0x00400");
    bar.SelectPage(2);
    EXPECT_EQ(bar.SubPageLabels(), (std::vector<std::string>{"Page0", "Page1", "Page2"}));
    // The selector needs more than 32 characters of width, so exactly 32 is still too narrow.
    EXPECT_TRUE(bar.ShowsSubPageSelector(33 * 8, 8));
    EXPECT_FALSE(bar.ShowsSubPageSelector(32 * 8, 8));
}

TEST_F(TabBarModelTest, EachPageKeepsItsCursorAndSubPage)
{
    TabHBarModel bar = Make({Ram("One"), Ram("Two"), {4, "Tone", 0, 0, {}, {}}});
    bar.SelectPage(0);
    bar.SetCursor(5, 3);
    bar.SetSubPage(2);
    bar.SelectPage(1);
    EXPECT_EQ(bar.CursorColumn(), 0);
    bar.SelectPage(0);
    EXPECT_EQ(bar.CursorColumn(), 5);
    EXPECT_EQ(bar.CursorRow(), 3);
    EXPECT_EQ(bar.SubPage(), 2);
    // Sub-page 2, row 3, column 5, packed when page 0 was left.
    EXPECT_EQ(bar.Pages()[0].state, 0x020305u);
    bar.SelectPage(2);
    // Leaving the tone page is the step under test: its state must stay as it was given.
    bar.SelectPage(0);
    EXPECT_EQ(bar.Pages()[2].state, 0u) << "a tone page keeps no cursor";
}

TEST_F(TabBarModelTest, CellIndicesByKind)
{
    TabHBarModel bar = Make({{1, "Groups", 0, 0x020604, {}, {}}, {2, "Names", 0, 0x021404, {}, {}}, Ram()});
    bar.SelectPage(0);
    bar.SetSubPage(1);
    // Integer division pairs a name with its value: 7 / 2 = 3, so the index is 3 * 6 + 2 = 20.
    EXPECT_EQ(bar.CellIndex(3, 2), static_cast<std::uint32_t>((1 * 4 + 3) / 2 * 6 + 2));
    bar.SelectPage(1);
    // The layout asks for 0x14, that is 20 rows.
    EXPECT_EQ(bar.Rows(), 8) << "name and value pages show at most 8 rows";
    bar.SetSubPage(1);
    // The same pair number 3, but with a stride of 128: 386.
    EXPECT_EQ(bar.CellIndex(3, 2), static_cast<std::uint32_t>((1 * 4 + 3) / 2 * 128 + 2));
}

TEST_F(TabBarModelTest, CursorMovesWrapAtRowEndsAndSkipNameColumns)
{
    struct Case {
        int page, column, row, direction, toColumn, toRow;
    };
    // Page 0 is a 16 x 8 grid, where right from column 15 of row 2 leads to column 0 of row 3. On
    // page 1 the cursor can stand on columns 1 and 3, so left from column 1 of row 1 leads to
    // column 3 of row 0, and the last case starts from name column 0, which SetCursor turns into
    // 1.
    const Case cases[] = {
        {0, 15, 2, kCursorRight, 0, 3}, {0, 0, 2, kCursorLeft, 15, 1}, {0, 0, 0, kCursorLeft, 0, 0},
        {0, 15, 7, kCursorRight, 15, 7}, {0, 4, 0, kCursorUp, 4, 0},   {0, 4, 7, kCursorDown, 4, 7},
        {1, 1, 0, kCursorRight, 3, 0},  {1, 3, 0, kCursorRight, 1, 1}, {1, 1, 1, kCursorLeft, 3, 0},
        {1, 0, 0, kCursorDown, 1, 1},
    };
    TabHBarModel bar = Make({Ram(), {2, "Names", 0, 0x000804, {}, {}}});
    for (const Case& c : cases) {
        bar.SelectPage(c.page);
        bar.SetCursor(c.column, c.row);
        bar.MoveCursor(c.direction);
        EXPECT_EQ(bar.CursorColumn(), c.toColumn) << c.page << " " << c.column << "," << c.row << " " << c.direction;
        EXPECT_EQ(bar.CursorRow(), c.toRow) << c.page << " " << c.column << "," << c.row << " " << c.direction;
    }
}

TEST_F(TabBarModelTest, ACellEditWritesReadsBackAndTellsTheFrame)
{
    TabHBarModel bar = Make({{8, "Bytes", 0, 0x010810, memory.Accessor(), {}}});
    bar.SelectPage(0);
    bar.SetCursor(2, 1);
    // SelectPage has already logged its flag query; clearing leaves just the edit's own calls.
    memory.calls.clear();
    const auto kept = bar.ApplyCellEdit("0C", 2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text, "0C");
    // One write, then one read of the same cell: 1 * 16 + 2 = 0x12.
    EXPECT_EQ(memory.calls, (std::vector<std::pair<int, std::uint32_t>>{{kPageWrite, 0x12}, {kPageRead, 0x12}}));
    EXPECT_EQ(notes, std::vector<int>{kNotifyCellEdited});

    // 0x3C is cut to 0xC, so the text becomes \"0C\" and the caret goes to the first differing
    // character.
    const auto cut = bar.ApplyCellEdit("3C", 2);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->text, "0C") << "the cell keeps 4 bits";
    EXPECT_EQ(cut->caret, 0);
    EXPECT_EQ(memory.cells[0x12], 0xC);

    // In this run state the edit is refused: the cell stays as it is and the frame hears nothing
    // beyond the two earlier notices.
    runState = 5;
    EXPECT_FALSE(bar.ApplyCellEdit("05", 2));
    EXPECT_EQ(memory.cells[0x12], 0xC);
    EXPECT_EQ(notes.size(), 2u);
}

// Values answer their digit count in the status's high half.
PageAccessor DigitsAccessor(std::function<std::int32_t(std::uint32_t index)> status)
{
    // Each value is its index plus one, which lets a shown text tell which index was read.
    return [status = std::move(status)](std::uint32_t index, std::int32_t* value, std::int32_t* operation) {
        if (*operation == kPageRead) {
            *value = static_cast<std::int32_t>(index + 1);
            *operation = status(index);
        }
    };
}

TEST_F(TabBarModelTest, RegisterGroupsShowTheirNamesAndValuesByTheirDigits)
{
    const PageTextSource layout = [](int operation, std::uint32_t) {
        // The spaces around the names and the empty last line must leave no trace in the groups.
        return operation == kPageQuery ? std::string("A,B,C\n X0 , X1\n\n") : std::string();
    };
    // Group 0 two digits, its row 1 changed; group 1 four digits, its row 1 not available.
    const PageAccessor registers = DigitsAccessor([](std::uint32_t index) -> std::int32_t {
        // With 3 rows a group, index 4 is group 1, row 1, and index 1 is group 0, row 1.
        return index == 4 ? 0 : (index < 3 ? 2 << 16 : 4 << 16) | (index == 1 ? 2 : 1);
    });
    // The zero layout leaves the size to the text: two groups give 4 columns, the longer one 3
    // rows.
    TabHBarModel bar = Make({{1, "Registers", 0, 0, registers, layout}});
    bar.SelectPage(0);
    EXPECT_EQ(bar.RegisterGroups(), (std::vector<std::vector<std::string>>{{"A", "B", "C"}, {"X0", "X1"}}));
    EXPECT_EQ(bar.Columns(), 4);
    EXPECT_EQ(bar.Rows(), 3);
    const struct {
        int column, row;
        const char* text;
        bool red;
    } cells[] = {
        {0, 0, " A", false},          {1, 0, " 01    ", false}, {1, 1, " 02    ", true}, {2, 1, " X1", false},
        {3, 0, " 0004    ", false}, {3, 1, "        ", false}, {2, 2, "", false},       {3, 2, "", false},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(bar.Cell(c.column, c.row).text, c.text) << c.column << "," << c.row;
        EXPECT_EQ(bar.Cell(c.column, c.row).red, c.red) << c.column << "," << c.row;
    }
    // \" A\" takes 2. Two-digit values have 7 characters, raised to 8, plus 1 between groups,
    // which makes 11. \" X0\" adds 3, and the 9 characters of \" 0004    \" plus 1 end at 24.
    EXPECT_EQ(bar.ColumnStarts(), (std::vector<int>{0, 2, 11, 14, 24}));
    // The stored column 0 is a name, so selecting the page moves the cursor to the first value.
    EXPECT_EQ(bar.CursorColumn(), 1);
    EXPECT_EQ(bar.CursorDigits(), 2);
    EXPECT_EQ(bar.CursorValueText(), "01");
    bar.SetCursor(3, 0);
    EXPECT_EQ(bar.CursorValueText(), "0004");
}

TEST_F(TabBarModelTest, NameAndValuePagesNameTheirEntriesAndANameClickShowsTheRegister)
{
    const PageTextSource names = [](int operation, std::uint32_t index) {
        return operation == kPageRead && index < 10 ? "REG" + std::to_string(index) : std::string();
    };
    const PageAccessor values = DigitsAccessor([](std::uint32_t) { return 4 << 16 | 1; });
    bool built = false;
    std::vector<std::string> shown;
    TabHBarModel bar(
        {{3, "Registers", 0, 0x010804, values, names}, {2, "Values", 0, 0x010804, values, names}},
        {{}, {}, {}, [&built] { return built; }, [&shown](const std::string& name) { shown.push_back(name); }, {}});
    bar.SelectPage(0);
    EXPECT_EQ(bar.Cell(0, 3).text, " REG3                 ");
    EXPECT_EQ(bar.Cell(1, 3).text, " 0004 ");
    // Column 2 is the second pair, so row 1 is entry 1 * 128 + 1; its blank name still fills the
    // column's 22 characters.
    EXPECT_EQ(bar.Cell(2, 1).text, std::string(22, ' ')) << "entry 129 has no name";
    EXPECT_EQ(bar.ColumnStarts(), (std::vector<int>{0, 22, 28, 50, 56}));

    EXPECT_EQ(bar.ClickName(0, 2), NameClick::kRefused) << "before a build succeeded";
    built = true;
    EXPECT_EQ(bar.ClickName(0, 2), NameClick::kShown);
    EXPECT_EQ(bar.ClickName(1, 2), NameClick::kNone) << "a value";
    EXPECT_EQ(bar.ClickName(2, 2), NameClick::kNone) << "no name";
    bar.SelectPage(1);
    EXPECT_EQ(bar.ClickName(0, 2), NameClick::kNone) << "only register name pages";
    // The refused click and those answered with kNone must not have reached the callback.
    EXPECT_EQ(shown, std::vector<std::string>{"REG2"});
}

TEST_F(TabBarModelTest, TheTonePageAndTheTextPages)
{
    const PageAccessor characters = [](std::uint32_t index, std::int32_t* value, std::int32_t* operation) {
        // Index kToneColumns is the first character of the second row; 7 does not print and shows
        // as a dot, and zeros end the other rows.
        if (*operation == kPageRead)
            *value = index < 5 ? "HELLO"[index] : index == kToneColumns ? 7 : 0;
    };
    // The added 0x100 shows that the sample text takes the low byte alone.
    const PageAccessor bytes = [](std::uint32_t index, std::int32_t* value, std::int32_t*) {
        *value = static_cast<std::int32_t>(index + 0x100);
    };
    TabHBarModel bar = Make({{4, "Tone", 0, 0, {}, {}},
                             {4, "List", 0, 0, characters, {}},
                             {5, "Text", 0, 0, {}, [](int, std::uint32_t) { return std::string("Some text"); }},
                             {6, "Sample", 0, 0, bytes, {}}});
    bar.SelectPage(0);
    EXPECT_TRUE(bar.ToneLines().empty());
    const std::vector<ToneSample> plot = TabHBarModel::TonePlot();
    // 0.01 / 1.6e-5 is 625 steps, and both ends are plotted.
    ASSERT_EQ(plot.size(), 626u) << "0.01 s in steps of 1.6e-5 s";
    EXPECT_EQ(plot.back().x, 625);
    // Sample 10 lies at 10 * 1.6e-5 = 1.6e-4 s.
    EXPECT_NEAR(plot[10].low, std::sin(2 * 3.14159265358979 * 697 * 1.6e-4), 1e-9);
    EXPECT_NEAR(plot[10].sum, plot[10].low + 1.6 * plot[10].high, 1e-12);
    bar.SelectPage(1);
    EXPECT_EQ(bar.ToneLines(), (std::vector<std::string>{"HELLO", ".", "", "", ""}));
    bar.SelectPage(2);
    EXPECT_EQ(bar.PageText(), "Some text");
    bar.SelectPage(3);
    const std::string sample = bar.PageText();
    EXPECT_EQ(std::count(sample.begin(), sample.end(), '\n'), 15);
    EXPECT_EQ(sample.substr(0, sample.find('\n')),
              " 0000 : 00 01 02 03 04 05 06 07 - 08 09 0A 0B 0C 0D 0E 0F");
    EXPECT_EQ(sample.substr(sample.rfind('\n') + 1),
              " 00F0 : F0 F1 F2 F3 F4 F5 F6 F7 - F8 F9 FA FB FC FD FE FF");
}

TEST_F(TabBarModelTest, AGridShowsTheRunStatisticsBesideItsFirstRows)
{
    // The trace figure packs two numbers, 3 in the high half and 5 in the low, shown as 3/5.
    RunStatistics figures{1234, 999908, 3u << 16 | 5};
    // Built without Make, which passes no statistics callback.
    TabHBarModel bar(std::vector<TabPage>{Ram()},
                     {{}, [this] { return ice; }, {}, {}, {}, [&figures] { return figures; }});
    bar.SelectPage(0);
    const std::string pad(35, ' ');
    EXPECT_EQ(bar.StatisticsLines(), (std::vector<std::string>{" mS:           1234" + pad, " Cyc/Sec:    999908" + pad,
                                                              " Trace:     3/    5" + pad}));
    // Row label 6, sixteen cells of one digit and two spaces, then 19 for the statistics. The
    // starts date from SelectPage, when the ICE was not in use.
    EXPECT_EQ(bar.ColumnStarts().back(), 6 + 16 * 3 + 19);
    // All bits set stands for no trace position, and its line is left out.
    figures.tracePosition = 0xFFFFFFFF;
    EXPECT_EQ(bar.StatisticsLines().size(), 2u) << "no trace";
    ice = true;
    EXPECT_TRUE(bar.StatisticsLines().empty());
}

} // namespace
} // namespace views

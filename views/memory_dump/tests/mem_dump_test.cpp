// The memory dump's rules without a window: the format a data source asks
// for, the cells that fit a width, typing digits into items, the rows of a
// file in each cell format, changed items in red, and the layout data.
#include "memory_dump/mem_dump.h"

#include "bars/layout_archive.h"
#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace views {
namespace {

constexpr TextCellMetrics kCell{8, 16};

// A memory window over bytes: the query answers the size and the digits,
// reads answer each item's status (1 unless set), writes are recorded.
struct FakeWindow {
    std::vector<std::uint32_t> items;
    std::int32_t querySize = 0;
    std::int32_t queryDigits = 2;
    std::map<std::uint32_t, std::int32_t> status;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> writes;

    MemDumpSource Source()
    {
        return [this](std::uint32_t index, std::int32_t* value, std::int32_t* operation) {
            switch (*operation) {
            case kDumpQuery:
                *operation = querySize;
                *value = queryDigits;
                break;
            case kDumpRead:
            case kDumpReadBlock: {
                const auto found = status.find(index);
                *operation = found != status.end() ? found->second : 1;
                *value = index < items.size() ? static_cast<std::int32_t>(items[index]) : 0;
                break;
            }
            case kDumpWrite:
                writes.emplace_back(index, static_cast<std::uint32_t>(*value));
                if (index < items.size())
                    items[index] = static_cast<std::uint32_t>(*value);
                break;
            default:
                *operation = 0;
                break;
            }
        };
    }
};

// A dump of `chars` characters across and 8 rows.
void Show(MemDump& dump, int chars) { dump.Resize(chars * kCell.charWidth, 8 * kCell.lineHeight); }

// A dump of the window's block, shown `chars` characters across.
std::unique_ptr<MemDump> Loaded(FakeWindow& window, int chars)
{
    auto dump = std::make_unique<MemDump>(kCell);
    dump->SetSource(window.Source());
    dump->LoadBlock();
    Show(*dump, chars);
    return dump;
}

TEST(MemDumpTest, TheQueryGivesTheItemCountAndTheAddressDigits)
{
    struct Case {
        std::int32_t bytes;
        std::int32_t digits; // address digits << 16 | item digits
        std::uint32_t items;
        std::string addressFormat;
    };
    const Case cases[] = {
        {0x12000, 4, 0x9000, "%04X "},   {0x40000, 4, 0x20000, "%05X "}, {0x1000000, 2, 0x1000000, "%06X "},
        {10, 8, 2, "%04X "},             {0x100, 1, 0x100, "%04X "},     {0x100, 6 << 16 | 2, 0x100, "%06X "},
        {0, 2, 0, "%04X "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        FakeWindow window;
        window.querySize = c.bytes;
        window.queryDigits = c.digits;
        MemDump dump(kCell);
        dump.SetSource(window.Source());
        dump.LoadBlock();
        EXPECT_EQ(dump.ItemCount(), c.items);
        EXPECT_EQ(dump.AddressFormat(), c.addressFormat);
    }
}

TEST(MemDumpTest, CellsFitTheWidthAndAlignToRoundCounts)
{
    const std::pair<int, int> rounding[] = {{1, 2}, {2, 2}, {3, 4}, {5, 8}, {9, 12}, {13, 16}, {16, 16},
                                            {17, 24}, {24, 24}, {25, 32}, {33, 48}};
    for (const auto& [cells, rounded] : rounding)
        EXPECT_EQ(AlignedCellCount(cells), rounded) << cells;

    FakeWindow window;
    window.querySize = 0x1000;
    const std::unique_ptr<MemDump> loaded = Loaded(window, 50);
    MemDump& dump = *loaded;
    // "%04X " and byte cells: 45 characters hold 15 cells; aligned to 16.
    EXPECT_EQ(dump.FixedCols(), 5);
    EXPECT_EQ(dump.HPage(), 15);
    EXPECT_EQ(dump.CellsPerRow(), 16);
    EXPECT_EQ(dump.MaxHPos(), 1);
    EXPECT_EQ(dump.LineCount(), 0x100);
    dump.SetAlignCells(false);
    EXPECT_EQ(dump.CellsPerRow(), 15);
    EXPECT_EQ(dump.MaxHPos(), 0);
    // Narrower than the address and one cell: one cell a row.
    Show(dump, 6);
    EXPECT_EQ(dump.CellsPerRow(), 1);
}

TEST(MemDumpTest, TypedDigitsReplaceTheItemsDigitsAndMoveOn)
{
    FakeWindow window;
    window.items.assign(32, 0);
    window.querySize = 32;
    const std::unique_ptr<MemDump> loaded = Loaded(window, 50);
    MemDump& dump = *loaded;
    dump.GoToAddress(3);
    EXPECT_TRUE(dump.OnChar('A'));
    EXPECT_EQ(window.writes.back(), (std::pair<std::uint32_t, std::uint32_t>{3, 0xA0}));
    EXPECT_TRUE(dump.OnChar('5'));
    EXPECT_EQ(window.writes.back(), (std::pair<std::uint32_t, std::uint32_t>{3, 0xA5}));
    // On the first digit of cell 4.
    EXPECT_EQ(dump.CurCol(), 5 + 4 * 3 + 1);
    EXPECT_EQ(dump.CurLine(), 0);

    // After the last cell of a row: the next row's first cell; lower case counts.
    dump.GoToAddress(15);
    dump.OnChar('f');
    dump.OnChar('e');
    EXPECT_EQ(window.items[15], 0xFEu);
    EXPECT_EQ(dump.CurLine(), 1);
    EXPECT_EQ(dump.CurCol(), 6);

    // Ignored: not a digit, the space before a cell, the address column.
    const size_t written = window.writes.size();
    EXPECT_FALSE(dump.OnChar('g'));
    dump.GoToAddress(2);
    dump.OnNavKey(kVkLeft, false);
    EXPECT_FALSE(dump.OnChar('1'));
    dump.Click(0, 0);
    EXPECT_FALSE(dump.OnChar('1'));
    EXPECT_EQ(window.writes.size(), written);

    // An unavailable item takes nothing.
    window.status[5] = 0;
    dump.GoToAddress(5);
    dump.OnChar('7');
    EXPECT_EQ(window.writes.size(), written);
}

TEST(MemDumpTest, AFourBitItemTakesTheDigitWhole)
{
    FakeWindow window;
    window.items.assign(4, 0x3);
    window.querySize = 4;
    window.queryDigits = 1;
    const std::unique_ptr<MemDump> loaded = Loaded(window, 40);
    MemDump& dump = *loaded;
    EXPECT_EQ(dump.RowText(0), "0000  3 3 3 3");
    dump.GoToAddress(1);
    dump.OnChar('C');
    EXPECT_EQ(window.items[1], 0xCu);
    EXPECT_EQ(dump.CurCol(), 5 + 2 * 2 + 1);
    // The last digit of the last item moves one character on.
    dump.GoToAddress(3);
    dump.OnChar('1');
    EXPECT_EQ(dump.CurCol(), 5 + 3 * 2 + 2);
}

TEST(MemDumpTest, UnavailableItemsShowDashesOfTheCellsWidth)
{
    for (const auto& [digits, expected] : {std::pair<int, std::string>{2, "0000  -- 00"}, {4, "0000  ---- 0000"}}) {
        FakeWindow window;
        window.items.assign(2, 0);
        window.querySize = digits == 2 ? 2 : 4;
        window.queryDigits = digits;
        window.status[0] = 0;
        EXPECT_EQ(Loaded(window, 40)->RowText(0), expected);
    }
}

TEST(MemDumpTest, AFileShowsInEachCellFormatAndTakesNoTyping)
{
    const std::uint8_t bytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    MemDump dump(kCell);
    dump.SetBuffer(bytes, sizeof bytes);
    Show(dump, 60);
    EXPECT_EQ(dump.RowText(0), "0000  00 01 02 03 04 05 06 07 08 09");
    dump.SetFormat(0, 8);
    dump.Layout();
    EXPECT_EQ(dump.ItemCount(), 2u);
    EXPECT_EQ(dump.RowText(0), "0000  03020100 07060504");
    dump.SetFormat(0, 4);
    dump.Layout();
    EXPECT_EQ(dump.RowText(0), "0000  0100 0302 0504 0706 0908");
    dump.GoToAddress(1);
    EXPECT_FALSE(dump.OnChar('1'));
    EXPECT_EQ(dump.RowText(0), "0000  0100 0302 0504 0706 0908");

    // An empty file: nothing to show.
    MemDump empty(kCell);
    empty.SetBuffer(nullptr, 0);
    Show(empty, 60);
    DisplayList list;
    empty.Draw(list);
    EXPECT_TRUE(list.Items().empty());
}

TEST(MemDumpTest, ByteRowsOfAFileMatchAnOctalDumpInHex)
{
    std::vector<std::uint8_t> bytes(1000);
    std::mt19937 random(58);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "mem_dump_random.bin";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 1000);
    std::string expected;
    const std::string command = "od -An -tx1 -v -w16 '" + file.string() + "'";
    FILE* od = popen(command.c_str(), "r");
    ASSERT_NE(od, nullptr);
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, od))
        expected += chunk;
    pclose(od);
    std::filesystem::remove(file);
    for (char& c : expected)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    MemDump dump(kCell);
    dump.SetBuffer(bytes.data(), bytes.size());
    Show(dump, 5 + 16 * 3); // 16 cells a row
    ASSERT_EQ(dump.CellsPerRow(), 16);
    std::string shown;
    for (int line = 0; line < dump.LineCount(); ++line)
        shown += dump.RowText(line).substr(5) + "\n";
    EXPECT_EQ(shown, expected);
}

// The filled bars a paint holds: the group marks.
std::vector<DisplayFill> Fills(const DisplayList& list)
{
    std::vector<DisplayFill> fills;
    for (const DisplayItem& item : list.Items()) {
        if (const auto* fill = std::get_if<DisplayFill>(&item))
            fills.push_back(*fill);
    }
    return fills;
}

TEST(MemDumpTest, ChangedItemsArePaintedRedInRuns)
{
    FakeWindow window;
    window.items = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    window.querySize = 9;
    window.status[1] = 2;
    window.status[2] = 2;
    const std::unique_ptr<MemDump> loaded = Loaded(window, 5 + 12 * 3);
    MemDump& dump = *loaded;
    DisplayList list;
    dump.Draw(list);
    const Colour black{Colour::WindowText};
    EXPECT_EQ(list.Texts(), (std::vector<DisplayText>{{0, 0, "0000  00", black},
                                                      {8 * 8, 0, " 11 22", kChangedItemColour},
                                                      {14 * 8, 0, " 33 44 55 66 77 88", black}}));
    // Group marks before cell 4 and cell 8, in the space ahead of them.
    EXPECT_EQ(Fills(list), (std::vector<DisplayFill>{{(5 + 12) * 8 + 3, 0, 2, 16, Colour::Of(224, 224, 128)},
                                               {(5 + 24) * 8 + 3, 0, 2, 16, Colour::Of(160, 160, 0)}}));
}

TEST(MemDumpTest, GroupMarksEndAtTheLastRowThatHasTheirCell)
{
    FakeWindow window;
    window.items.assign(12, 0);
    window.querySize = 12;
    const std::unique_ptr<MemDump> loaded = Loaded(window, 5 + 8 * 3);
    DisplayList list;
    loaded->Draw(list);
    ASSERT_EQ(list.Texts().size(), 2u) << "two rows: 8 cells, then 4";
    EXPECT_EQ(Fills(list), (std::vector<DisplayFill>{{(5 + 12) * 8 + 3, 0, 2, 16, Colour::Of(224, 224, 128)}}));
}

TEST(MemDumpTest, TheLayoutKeepsTheCursorsItemAcrossWidths)
{
    FakeWindow window;
    window.items.assign(256, 0);
    window.querySize = 256;
    const std::unique_ptr<MemDump> loaded = Loaded(window, 5 + 16 * 3);
    MemDump& dump = *loaded;
    dump.GoToAddress(40);
    ASSERT_EQ(dump.CurLine(), 2);
    Show(dump, 5 + 8 * 3);
    EXPECT_EQ(dump.CellsPerRow(), 8);
    EXPECT_EQ(dump.CurLine(), 5);
    EXPECT_EQ(dump.CurCol(), 5 + 0 * 3 + 1);
    dump.OnChar('9');
    EXPECT_EQ(window.writes.back().first, 40u);
}

TEST(MemDumpTest, NarrowerAndWiderAgainTheRowsStartWhereTheyStarted)
{
    FakeWindow window;
    window.items.assign(256, 0);
    window.querySize = 256;
    const std::unique_ptr<MemDump> loaded = Loaded(window, 5 + 16 * 3);
    MemDump& dump = *loaded;
    dump.GoToAddress(12);
    ASSERT_EQ(dump.TopLine(), 0);
    Show(dump, 5 + 12 * 3);
    EXPECT_EQ(dump.CurLine(), 1);
    EXPECT_EQ(dump.TopLine(), 0) << "the cursor's row is on the page: no scroll";
    Show(dump, 5 + 16 * 3);
    EXPECT_EQ(dump.TopLine(), 0);
    EXPECT_EQ(dump.RowText(dump.TopLine()).substr(0, 4), "0000");

    // Rows of a round 16 cells with the cursor on cell 15; 13 cells wide, the
    // view scrolls to the cursor; as wide as before, the rows start at cell 0.
    dump.SetAlignCells(true);
    Show(dump, 5 + 16 * 3);
    dump.GoToAddress(15);
    Show(dump, 5 + 13 * 3);
    ASSERT_EQ(dump.CellsPerRow(), 16);
    EXPECT_EQ(dump.HPos(), 3);
    Show(dump, 5 + 16 * 3);
    EXPECT_EQ(dump.HPos(), 0);
    EXPECT_EQ(dump.RowText(dump.TopLine()).substr(0, 4), "0000");
    dump.SetAlignCells(false);

    // A cursor that would leave the page scrolls it just enough.
    dump.GoToAddress(16 * 7);
    Show(dump, 5 + 8 * 3);
    EXPECT_EQ(dump.CurLine(), 14);
    EXPECT_EQ(dump.TopLine(), 14 - dump.PageRows() + 1);
}

TEST(MemDumpTest, TheAlignFlagIsLayoutDataOnlyWhileDebugging)
{
    MemDump dump(kCell);
    LayoutArchive editing;
    dump.ExchangeLayout(editing, false);
    EXPECT_TRUE(editing.Bytes().empty());
    LayoutArchive debugging;
    dump.ExchangeLayout(debugging, true);
    EXPECT_EQ(debugging.Bytes(), (std::vector<std::uint8_t>{1, 0, 0, 0}));

    for (const auto& [stored, align] : {std::pair<std::uint8_t, bool>{0, false}, {7, true}, {1, true}}) {
        LayoutArchive load(std::vector<std::uint8_t>{stored, 0, 0, 0});
        dump.ExchangeLayout(load, true);
        EXPECT_EQ(dump.AlignCells(), align);
    }
    // Nothing to read leaves the flag.
    LayoutArchive nothing(std::vector<std::uint8_t>{});
    EXPECT_FALSE(dump.ExchangeLayout(nothing, true)) << "a cut archive says so";
    EXPECT_TRUE(dump.AlignCells());
}

} // namespace
} // namespace views

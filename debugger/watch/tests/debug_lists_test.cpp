// The watch lists and the register group: edits of their windows, the
// re-evaluation after a stop, and their part of the project file.
#include "watch/debug_lists.h"
#include "watch/debug_state_file.h"

#include "../../symbols/tests/symbol_fixture.h"
#include "platform/ini_file.h"
#include "platform/temporary_folder.h"
#include "symbols/watch_children.h"

namespace debugger {
namespace {

using testing::Member;

// Defines three registers, a four-element array, a single variable and a structure, so that the
// tests can cover plain, expandable and unresolved names.
class DebugListsTest : public testing::SymbolFixture {
protected:
    DebugListsTest()
    {
        Define("PC", assembler::kKindIceRegister, 0);
        Define("A", assembler::kKindIceRegister, 1);
        Define("B", assembler::kKindIceRegister, 2);
        // The upper half is the element count and the lower half the address: four elements at
        // 0x20.
        Define("ARR", assembler::kKindDataLabel, 4u << 16 | 0x20);
        Define("ONE", assembler::kKindDataLabel, 0x30);
        // Two byte members at offsets 0 and 1 fill the structure's size of 2.
        const uint16_t point = AddType("POINT", 2, {Member("x", testing::kByteType, 0), Member("y", testing::kByteType, 1)});
        s = &Typed("s", point, 1, 0x40);
        StartSession();
    }

    std::vector<std::string> Names(int list) { return lists.Watch(list).names; }
    // The levels show the shape of the tree: 0, 1, 1, 0 is an expanded row with two children,
    // followed by a plain row.
    std::vector<uint8_t> Levels(int list)
    {
        std::vector<uint8_t> levels;
        for (const WatchSlot& row : lists.Watch(list).items)
            levels.push_back(row.level);
        return levels;
    }
    // The position just past the last row is the empty row, so this appends. It does not mark the
    // list as changed; tests that save set the mark themselves.
    void Add(int list, const char* text) { lists.UpdateWatchList(0, list, text, lists.Watch(list).items.size(), false); }

    DebugLists lists{state};
    assembler::SymbolRecord* s = nullptr;
    platform::TemporaryFolder folder;
};

TEST_F(DebugListsTest, TheRegisterGroupTextGivesItsNamesAndFormats)
{
    RegisterGroup& group = lists.Registers();
    // Mixes blanks, a comma with a letter, and a semicolon. XYZ is not defined, so it must vanish
    // together with its letter.
    group.text = "PC A,d  B,b;XYZ,c";
    group.rebuild = true;
    lists.RebuildRegisterItems();
    std::vector<std::pair<std::string, uint8_t>> rows;
    for (const WatchSlot& row : group.items)
        rows.emplace_back(row.item.text, row.item.format);
    const std::vector<std::pair<std::string, uint8_t>> expected = {
        {"PC", kFormatHex}, {"A", kFormatDecimal}, {"B", kFormatBinary}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(group.names, (std::vector<std::string>{"PC", "A", "B"}));
    // Each address is the register's number with the top bit set, so B, number 2, gives
    // 0x80000002.
    EXPECT_EQ(group.addresses, (std::vector<uint32_t>{0x80000000u, 0x80000001u, 0x80000002u}));
    EXPECT_FALSE(group.rebuild);

    // Covers a comma at the end of the text, an unknown name, the line separator and leading
    // commas. The literal is split after \x01 because B would otherwise be read as another hex
    // digit of the escape.
    for (const char* text : {"A,", "A,d", "XYZ,", "A\x01" "B", ",,A;"}) {
        group.text = text;
        ParseRegisterGroupText(state, group);
        EXPECT_EQ(group.names.empty() ? "" : group.names.front(), std::string(text).find('A') != std::string::npos ? "A" : "")
            << text;
    }
    group.text = "XYZ,A B";
    ParseRegisterGroupText(state, group);
    EXPECT_EQ(group.names, (std::vector<std::string>{"B"})) << "the letter after XYZ's comma is its format";
}

TEST_F(DebugListsTest, SevenChangedRegistersSaveAsTwoLines)
{
    RegisterGroup& group = lists.Registers();
    // Repeated names are kept as rows of their own, which gives the seven items.
    group.text = "PC,d A,b B,c PC A B PC";
    group.rebuild = true;
    lists.RebuildRegisterItems();
    ASSERT_EQ(group.items.size(), 7u);
    // A group still in the loaded state would not be written at all.
    group.state = kGroupChanged;
    platform::IniFile file(folder / "p.prj");
    SerializeRegisterGroups(group, false, file);
    EXPECT_EQ(folder.Read("p.prj"), "[REGISTER_0]\r\nPC,d A,b B,c PC A\r\nB PC\r\n");

    RegisterGroup loaded;
    SerializeRegisterGroups(loaded, true, file);
    // The line break comes back as the separator byte, not as the blank that stood there in the
    // original text.
    EXPECT_EQ(loaded.text, "PC,d A,b B,c PC A\x01" "B PC");
    EXPECT_TRUE(loaded.rebuild);
    EXPECT_EQ(loaded.state, kGroupLoaded);
}

TEST_F(DebugListsTest, AnEditedGroupTextSavesItsLines)
{
    RegisterGroup& group = lists.Registers();
    // Checks what the dialog is given and answers with LF line ends and one empty line.
    const auto prompt = [](std::string_view title, std::string_view text) -> std::optional<std::string> {
        EXPECT_EQ(title, "Register");
        EXPECT_EQ(text, "PC");
        return "A,d\nB\n\nPC";
    };
    ASSERT_TRUE(EditRegisterGroup(state, group, prompt));
    EXPECT_EQ(group.state, kGroupTextEdited);
    EXPECT_EQ(group.names, (std::vector<std::string>{"A", "B", "PC"}));
    EXPECT_EQ(RegisterGroupEditText(group.text), "A,d\r\nB\r\n\r\nPC");
    EXPECT_EQ(RegisterGroupSectionLines(group), (std::vector<std::string>{"A,d", "B", " PC"}));
    EXPECT_FALSE(EditRegisterGroup(state, group, [](auto, auto) { return std::nullopt; }));

    platform::IniFile file(folder / "p.prj");
    // Puts the state back by hand, so the save below has nothing to write and must not create the
    // file.
    lists.Registers().state = kGroupLoaded;
    SerializeRegisterGroups(group, false, file);
    EXPECT_FALSE(file.Exists()) << "a loaded group is not written back";
    // The file does not exist, so the load replaces the edited text with the default.
    SerializeRegisterGroups(group, true, file);
    EXPECT_EQ(group.text, "PC");
}

TEST_F(DebugListsTest, EditsOfAWatchWindow)
{
    EXPECT_FALSE(lists.UpdateWatchList(0, 0, "", 0, false)) << "an empty text on the empty row";
    EXPECT_TRUE(lists.UpdateWatchList(0, 0, "ARR", 0, false));
    // Row 1 is the empty row after ARR, where there is nothing to insert before.
    EXPECT_TRUE(lists.UpdateWatchList(0, 0, "ONE", 1, true)) << "insert on the empty row appends";
    EXPECT_EQ(Names(0), (std::vector<std::string>{"ARR", "ONE"}));
    WatchSlotList& items = lists.Watch(0).items;
    ASSERT_TRUE(ExpandWatchRow(state, items, items.begin()));
    // Positions count child rows too: ARR is row 0, its elements are rows 1 to 4, and ONE is row
    // 5.
    EXPECT_EQ(Levels(0), (std::vector<uint8_t>{0, 1, 1, 1, 1, 0}));

    EXPECT_FALSE(lists.UpdateWatchList(0, 0, "arr", 0, false)) << "the same name in other case";
    EXPECT_FALSE(lists.UpdateWatchList(0, 0, "X", 2, false)) << "a child row";
    // Six rows are shown, so 6 would be the empty row and 7 lies past it.
    EXPECT_FALSE(lists.UpdateWatchList(0, 0, "X", 7, false)) << "beyond the list";
    // Row 5 is ONE, yet the new name goes to index 1 of the names, because child rows have no
    // entry there.
    EXPECT_TRUE(lists.UpdateWatchList(0, 0, "s", 5, true));
    EXPECT_EQ(Names(0), (std::vector<std::string>{"ARR", "s", "ONE"}));
    EXPECT_EQ(std::next(items.begin(), 5)->Kind(), kSlotStructure);

    // An empty text removes the row, and ARR's four children go with it.
    EXPECT_TRUE(lists.UpdateWatchList(0, 0, "", 0, false)) << "removing the expanded row";
    EXPECT_EQ(Names(0), (std::vector<std::string>{"s", "ONE"}));
    EXPECT_EQ(Levels(0), (std::vector<uint8_t>{0, 0}));

    // Replaces ONE with a single element, which is plain data and keeps its element number in the
    // index.
    EXPECT_TRUE(lists.UpdateWatchList(0, 0, "ARR[1]", 1, false));
    EXPECT_EQ(lists.Watch(0).items.back().Kind(), kSlotData);
    EXPECT_EQ(lists.Watch(0).items.back().item.index, 1);
    EXPECT_FALSE(lists.UpdateWatchList(0, 4, "ONE", 0, false));
    EXPECT_TRUE(lists.UpdateWatchList(kRegisterGroupListKind, 0, "A", lists.Registers().items.size(), false));
    EXPECT_EQ(lists.Registers().names.back(), "A");
}

TEST_F(DebugListsTest, SetWatchItemChangesOnlyTheNames)
{
    // The upper half selects the list and the lower half the entry, or the append mark.
    lists.SetWatchItem(1u << 16 | kAppendWatchEntry, "ARR");
    lists.SetWatchItem(1u << 16 | kAppendWatchEntry, "ONE");
    lists.SetWatchItem(1u << 16 | 0, "s");
    // Entry 5 is past the end and list 4 does not exist; both calls must change nothing.
    lists.SetWatchItem(1u << 16 | 5, "lost");
    lists.SetWatchItem(4u << 16 | kAppendWatchEntry, "lost");
    EXPECT_EQ(Names(1), (std::vector<std::string>{"s", "ONE"}));
    EXPECT_TRUE(lists.Watch(1).items.empty());
    EXPECT_EQ(lists.Watch(1).dirty, kWatchClean);
    // The rows are made from the names only here.
    lists.RefreshWatchLists();
    ASSERT_EQ(lists.Watch(1).items.size(), 2u);
    EXPECT_EQ(lists.Watch(1).items.front().Kind(), kSlotStructure);
}

TEST_F(DebugListsTest, AfterAStepOnlyARowThatMovedLosesItsChildren)
{
    Add(0, "s");
    Add(0, "ARR");
    WatchSlotList& items = lists.Watch(0).items;
    ASSERT_TRUE(ExpandWatchRow(state, items, items.begin()));
    // The two members of s now occupy rows 1 and 2, so ARR has moved to row 3.
    ASSERT_TRUE(ExpandWatchRow(state, items, std::next(items.begin(), 3)));
    EXPECT_EQ(Levels(0), (std::vector<uint8_t>{0, 1, 1, 0, 1, 1, 1, 1}));
    s->value = 0x50; // the name now stands elsewhere
    lists.ReresolveWatchItems();
    // The row of s resolved differently and lost its two children, while ARR kept its four.
    EXPECT_EQ(Levels(0), (std::vector<uint8_t>{0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(items.front().Kind(), kSlotStructure);
    EXPECT_EQ(items.front().item.index, 0x50);
    // An expanded array has kind 11 + 8 = 19.
    EXPECT_EQ(std::next(items.begin())->Kind(), kSlotDataArray + kExpandedKindOffset);
}

TEST_F(DebugListsTest, ClearedListsShowNoStaleRow)
{
    Add(2, "ARR");
    lists.ClearWatchLists();
    EXPECT_TRUE(lists.Watch(2).items.empty());
    // A refresh builds rows from the names, so it would bring ARR back if the clear had left its
    // name behind.
    lists.RefreshWatchLists();
    EXPECT_TRUE(lists.Watch(2).items.empty());
    EXPECT_TRUE(Names(2).empty());
}

TEST_F(DebugListsTest, TheSymbolListsHoldTheDataSymbolsNewestFirst)
{
    const assembler::SymbolTable& symbols = state.syntax.symbols;
    assembler::SymbolRecord* arr = assembler::LookupSymbol(state, "ARR");
    assembler::SymbolRecord* one = assembler::LookupSymbol(state, "ONE");
    // Builds the chain by hand: it starts at ARR, whose link leads to ONE. The rows are expected
    // in the reverse of that order.
    state.syntax.fixups.dataSymbolChain = symbols.OffsetOf(arr);
    arr->link = symbols.OffsetOf(one);
    lists.RefreshWatchLists();
    std::vector<std::pair<std::string, uint8_t>> rows;
    for (const WatchSlot& row : lists.AllSymbols())
        rows.emplace_back(row.item.text, row.Kind());
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, uint8_t>>{{"ONE", kSlotData}, {"ARR", kSlotDataArray}}));
    EXPECT_EQ(lists.Registers().items.size(), 1u) << "the default group: PC";
}

TEST_F(DebugListsTest, WatchSectionsLoadUpToTheFirstMissingKey)
{
    // VAR_2 is missing, so the load of list 0 must stop before VAR_3.
    const auto path = folder.Write("p.prj", "[WATCH_0]\nVAR_0=ARR\nVAR_1=ONE\nVAR_3=s\n[WATCH_2]\nVAR_0=s\n");
    lists.Watch(0).dirty = kWatchChangedByWindow;
    // List 3 has no section in the file, so the load must empty it.
    lists.SetWatchItem(3u << 16 | kAppendWatchEntry, "gone");
    platform::IniFile file(path);
    SerializeWatchLists(lists, true, file);
    EXPECT_EQ(Names(0), (std::vector<std::string>{"ARR", "ONE"}));
    EXPECT_EQ(Names(2), (std::vector<std::string>{"s"}));
    EXPECT_TRUE(Names(3).empty());
    EXPECT_EQ(lists.Watch(0).dirty, kWatchClean);
}

TEST_F(DebugListsTest, OnlyChangedWatchListsAreSaved)
{
    const auto path = folder.Write("p.prj", "[WATCH_1]\nVAR_0=kept\n[WATCH_0]\nVAR_0=old\nVAR_1=older\n");
    platform::IniFile file(path);
    SerializeWatchLists(lists, false, file);
    EXPECT_EQ(folder.Read("p.prj"), "[WATCH_1]\nVAR_0=kept\n[WATCH_0]\nVAR_0=old\nVAR_1=older\n");
    Add(0, "ONE");
    lists.Watch(0).dirty = kWatchChangedByWindow;
    // This list now differs from the file but is still marked clean, so its section must keep the
    // old entry.
    Add(1, "ARR");
    SerializeWatchLists(lists, false, file);
    // The whole section is replaced in its place, so the old VAR_1 is gone too.
    EXPECT_EQ(folder.Read("p.prj"), "[WATCH_1]\nVAR_0=kept\n[WATCH_0]\nVAR_0=ONE\n");
    EXPECT_EQ(lists.Watch(0).dirty, kWatchChangedByWindow) << "saving keeps the mark";
}

TEST_F(DebugListsTest, TheDebugStateGoesInItsOrder)
{
    std::vector<std::string> order;
    DebugStateParts parts;
    // Writes a section only on a save, so that its place in the file can be checked.
    parts.breakpoints = [&](bool load, platform::IniFile& file) {
        order.push_back(load ? "load breakpoints" : "save breakpoints");
        if (!load)
            file.ReplaceSection("BREAK", {{"ITEM_1", "x"}});
    };
    parts.registerBreaks = [&](bool load, platform::IniFile&) { order.push_back(load ? "load ram" : "save ram"); };
    parts.projectLists = [&] { order.push_back("lists"); };
    Add(0, "ARR");
    lists.Watch(0).dirty = kWatchChangedByWindow;
    // Must leave the group in a state that a save writes, because a freshly made group counts as
    // loaded and would be skipped.
    lists.LoadRegisterGroups();
    platform::IniFile file(folder / "p.prj");
    SerializeDebugState(lists, false, file, parts);
    EXPECT_EQ(folder.Read("p.prj"), "[WATCH_0]\r\nVAR_0=ARR\r\n[REGISTER_0]\r\nPC\r\n[BREAK]\r\nITEM_1=x\r\n");

    DebugLists loaded(state);
    SerializeDebugState(loaded, true, file, parts);
    // The callback for the project lists runs last in both directions.
    EXPECT_EQ(order, (std::vector<std::string>{"save breakpoints", "save ram", "lists", "load breakpoints",
                                               "load ram", "lists"}));
    EXPECT_EQ(loaded.Watch(0).names, (std::vector<std::string>{"ARR"}));
    EXPECT_EQ(loaded.Registers().text, "PC");
}

} // namespace
} // namespace debugger

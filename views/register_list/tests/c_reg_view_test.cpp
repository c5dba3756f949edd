// The Register bar's name/value views: the "PC" row from the ICE, the "All"
// list's order, the format column of named bits, and the chip items that
// stand in for rows in Lu emulator mode.
#include "auto_view_fixture.h"

#include "line_views/virtual_keys.h"
#include "register_list/c_reg_view.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace views {
namespace {

// A source whose answers the tests set directly. Item lookups go through at(), so an index beyond
// the list throws instead of reading stray memory.
class FakeRegisterListSource : public RegisterListSource {
public:
    std::uint32_t ProgramCounter() override { return pc; }
    std::uint32_t RunStartProgramCounter() override { return runStartPc; }
    bool LuEmulatorMode() override { return luMode; }
    std::uint32_t ItemCount() override { return static_cast<std::uint32_t>(items.size()); }
    std::string ItemName(std::uint32_t index) override { return items.at(index).name; }
    std::uint32_t ReadItemValue(std::uint32_t index) override { return items.at(index).value; }
    bool ItemValueChanged(std::uint32_t index) override { return items.at(index).changed; }

    struct Item {
        std::string name;
        std::uint32_t value;
        bool changed;
    };
    std::uint32_t pc = 0, runStartPc = 0;
    bool luMode = false;
    std::vector<Item> items;
    // Counts the calls that get past the once-only check of the base class.
    int saves = 0;

protected:
    void SaveItemValues() override { ++saves; }
};

class CRegViewTest : public testing::NameValueFixture {
protected:
    CRegViewTest()
    {
        // PC is defined as an I/O register too, so the tests can tell whether its row shows the
        // program counter instead of that register's value.
        IoRegister("PC", 55);
        IoRegister("TMR", 5, {"TMR_GO"});
        // The value 3 is what the TMR row shows whenever no chip item takes its place.
        target.values[debugger::kIoSpace | 5] = 0x3;
    }
    // The "Reg" tab over the register group's text.
    C_RegView& RegTab(const char* group)
    {
        // The text and the rebuild flag must be set before the refresh, which makes the rows from
        // them; the view is created over the finished list.
        lists.Registers().text = group;
        lists.Registers().rebuild = true;
        lists.RefreshWatchLists();
        return Make<C_RegView>(8, registers);
    }
    // Each row's name, format letter and value, as shown.
    static std::vector<std::string> RowTexts(const AutoView& view)
    {
        DisplayList list;
        view.Draw(list);
        std::vector<std::string> texts;
        for (const DisplayText& text : list.Texts())
            texts.push_back(text.text);
        // Skips the three texts drawn ahead of the rows. After that each row gives three entries,
        // so two rows make six. The view must have drawn at least three texts, or the range would
        // start past its end.
        return {texts.begin() + 3, texts.end()};
    }
    static Colour ValueColour(const AutoView& view, const std::string& value)
    {
        DisplayList list;
        view.Draw(list);
        const std::vector<DisplayText> texts = list.Texts();
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const DisplayText& t) { return t.text == value; });
        // The first text equal to the value decides, so a test should ask for a value that one row
        // alone shows. With no match the result is a default Colour.
        return found == texts.end() ? Colour{} : found->colour;
    }

    FakeRegisterListSource registers;
};

TEST_F(CRegViewTest, ThePcRowShowsTheTargetsProgramCounterChangedWhenItMoved)
{
    struct Case {
        std::uint32_t pc, runStartPc;
        Colour colour;
    };
    // Both cases show the same counter; only the one at the start of the run differs, so the
    // colour depends on the comparison alone. The 24-bit width gives six digits: 0x12AB appears as
    // 0x0012AB.
    const Case cases[] = {{0x12AB, 0x12AB, {Colour::WindowText}}, {0x12AB, 0x0010, kChangedColour}};
    for (const Case& c : cases) {
        registers.pc = c.pc;
        registers.runStartPc = c.runStartPc;
        C_RegView& view = RegTab("PC TMR");
        view.OnNavKey(kVkDown, false);
        EXPECT_EQ(RowTexts(view), (std::vector<std::string>{"PC", "H", " 0x0012AB", "TMR", "H", " 0x3"}));
        EXPECT_EQ(ValueColour(view, " 0x0012AB"), c.colour) << c.runStartPc;
    }
}

TEST_F(CRegViewTest, InsertAndDeleteChangeTheRegTabsNames)
{
    C_RegView& view = RegTab("PC");
    ASSERT_EQ(view.LineCount(), 1);
    // With the cursor on the first row the new name goes in before it, which is why TMR precedes
    // PC below. PC shows zeros because the fake's counter starts at 0.
    view.OnNavKey(kVkHome, false);
    view.InsertKey();
    ASSERT_TRUE(box) << "Insert opens the name box";
    Close(view, "TMR", kVkReturn);
    ASSERT_EQ(view.LineCount(), 2) << "the typed name is a row";
    EXPECT_EQ(RowTexts(view), (std::vector<std::string>{"TMR", "H", " 0x3", "PC", "H", " 0x000000"}));

    view.InsertKey();
    Close(view, "", kVkEscape);
    EXPECT_EQ(view.LineCount(), 2) << "an empty box adds nothing";
    // PC is the row that remains, so the cursor was still on the inserted TMR.
    view.DeleteRow();
    EXPECT_EQ(view.LineCount(), 1);
    EXPECT_EQ(RowTexts(view), (std::vector<std::string>{"PC", "H", " 0x000000"}));
}

TEST_F(CRegViewTest, TheAllTabListsTheDataSymbolsInTheReverseOfTheirWalk)
{
    std::vector<assembler::SymbolRecord*> walk;
    for (const char* name : {"DA", "DB", "DC"})
        walk.push_back(&Define(name, assembler::kKindDataLabel, 0x50));
    // The chain starts at DA and runs through the links to DB and DC. It must be complete before
    // the refresh, which walks it; the rows then come out as DC, DB, DA.
    state.syntax.fixups.dataSymbolChain = state.syntax.symbols.OffsetOf(walk[0]);
    walk[0]->link = state.syntax.symbols.OffsetOf(walk[1]);
    walk[1]->link = state.syntax.symbols.OffsetOf(walk[2]);
    lists.RefreshWatchLists();
    C_RegView& view = Make<C_RegView>(12, registers);
    ASSERT_EQ(view.LineCount(), 3);
    EXPECT_EQ((std::vector<std::string>{view.Row(0)->item.text, view.Row(1)->item.text, view.Row(2)->item.text}),
              (std::vector<std::string>{"DC", "DB", "DA"}));
    EXPECT_FALSE(view.HasExtraLine());
}

TEST_F(CRegViewTest, ANamedBitKeepsItsBinaryFormatWhenItsFormatColumnIsClicked)
{
    C_RegView& view = RegTab("TMR");
    view.OnNavKey(kVkHome, false);
    // Enter opens the register: its named bit becomes a second row.
    view.EnterKey();
    ASSERT_EQ(view.LineCount(), 2);
    const int formatColumn = view.NameWidth() + 4;
    // The bit is clicked first and stays "B"; the same click on the register turns "H" into "D",
    // so 0x3 reads 3.
    ClickRow(view, 1, formatColumn);
    ClickRow(view, 0, formatColumn);
    // The bit's name, indented a level, is cut where it would reach the format column.
    EXPECT_EQ(RowTexts(view), (std::vector<std::string>{"TMR", "D", " 3", "TMR_GO", "B", " 1"}));

    session = false;
    // A click that counted would move the format on from decimal, so finding it still decimal
    // proves the click was ignored.
    ClickRow(view, 0, formatColumn);
    session = true;
    EXPECT_EQ(view.Row(0)->item.format, kDecimalFormat) << "no session, no clicks";
}

TEST_F(CRegViewTest, InLuEmulatorModeARowAChipItemNamesShowsTheItem)
{
    // Each item tests one rule: the nameless one must be passed over, "tm" must match TMR despite
    // its case, and "P" begins "PC" but must not replace the program counter.
    registers.items = {{"", 0x11, false}, {"tm", 0xA5, true}, {"P", 0x22, false}};
    C_RegView& view = RegTab("PC TMR");
    // A second view over the same source, used at the end to show that the save is counted per
    // source and not per view.
    C_RegView other(TextCellMetrics{8, 16}, *this, registers);
    other.SetKind(12);
    other.Resize(testing::kClientWidth, testing::kClientHeight);
    view.OnNavKey(kVkHome, false);
    EXPECT_EQ(RowTexts(view), (std::vector<std::string>{"PC", "H", " 0x000000", "TMR", "H", " 0x3"}));
    EXPECT_EQ(registers.saves, 0);

    registers.luMode = true;
    // While the target is busy a draw must not reach the step that saves the items, even though Lu
    // mode is already on.
    edits.SetBusy(true);
    RowTexts(view);
    EXPECT_EQ(registers.saves, 0) << "not while a run holds the target";
    edits.SetBusy(false);
    // The item's value has a fixed width of 8 bits, hence the two digits of 0xA5 in place of the
    // register's 0x3.
    EXPECT_EQ(RowTexts(view), (std::vector<std::string>{"PC", "H", " 0x000000", "TMR", "H", " 0xA5"}))
        << "the first named item that begins the name, without regard to case; PC stays the ICE's";
    EXPECT_EQ(ValueColour(view, " 0xA5"), kChangedColour);
    RowTexts(other);
    RowTexts(view);
    EXPECT_EQ(registers.saves, 1) << "the first paint of any register list view in Lu mode saves the values";
}

} // namespace
} // namespace views

// The Auto tab's view: Enter and clicks on the name expand a register's
// named bits, a value edit writes at the row's target address, and nothing
// happens without a session.
#include "auto_view_fixture.h"

#include "auto_view/local_var_view.h"
#include "line_views/virtual_keys.h"
#include "symbols/watch_nodes.h"

#include <gtest/gtest.h>

namespace views {
namespace {

using testing::kRow;

// Checks the Auto list's view on two I/O registers, TMR with two named bits and P2 with none. The
// constructor declares them before AutoTab resolves names against them, fills the list and makes
// the view with its cursor on row 0. The tests then send Enter or clicks, and compare the rows or
// the recorded target writes.
class LocalVarViewTest : public testing::NameValueFixture {
protected:
    LocalVarViewTest()
    {
        IoRegister("TMR", 5, {"TMR_GO", "TMR_IE"});
        IoRegister("P2", 6);
    }
    // The Auto list's rows as a stop leaves them, the cursor on the first.
    AutoView& AutoTab(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            lists.Auto().push_back(lists.ResolvedSlot(name));
        AutoView& view = Make<LocalVarView>(0);
        view.OnNavKey(kVkHome, false);
        return view;
    }
    std::vector<std::pair<std::string, int>> Rows(const AutoView& view)
    {
        std::vector<std::pair<std::string, int>> rows;
        // A row without a symbol is listed with an empty name, so that positions still match the
        // view's rows.
        for (int row = 0; row < view.LineCount(); ++row)
            rows.emplace_back(Row(view, row).item.symbol ? Row(view, row).item.symbol->Name() : "",
                              Row(view, row).Kind());
        return rows;
    }
    // The pointer is not checked, so row must be below LineCount().
    static const debugger::WatchSlot& Row(const AutoView& view, int row) { return *view.Row(row); }
};

TEST_F(LocalVarViewTest, EnterOpensARegistersBitsAndClosesThemOnAPlainRegisterNothing)
{
    using Listed = std::vector<std::pair<std::string, int>>;
    AutoView& view = AutoTab({"TMR", "P2"});
    view.EnterKey();
    // An open row has its closed kind plus kExpandedKindOffset; closing it brings back the plain
    // kind, as the last comparison shows.
    EXPECT_EQ(Rows(view), (Listed{{"TMR", debugger::kSlotIoRegisterWithBits + debugger::kExpandedKindOffset},
                                {"TMR_GO", debugger::kSlotIoBit},
                                {"TMR_IE", debugger::kSlotIoBit},
                                {"P2", debugger::kSlotIoRegister}}));
    EXPECT_EQ(Row(view, 1).level, 1);
    EXPECT_FALSE(box);

    view.OnNavKey(kVkEnd, false);
    view.EnterKey();
    EXPECT_EQ(view.LineCount(), 4) << "a plain register has nothing to open";
    EXPECT_FALSE(box) << "nor does Enter edit its name";

    // x 30 lies on the name and x 10 on the expand box.
    ClickRow(view, 0, 30);
    EXPECT_EQ(view.LineCount(), 4) << "a click on the name is not one on the box";
    ClickRow(view, 0, 10);
    EXPECT_EQ(Rows(view), (Listed{{"TMR", debugger::kSlotIoRegisterWithBits}, {"P2", debugger::kSlotIoRegister}}));
}

TEST_F(LocalVarViewTest, AValueEditWritesAtTheRowsTargetAddress)
{
    AutoView& view = AutoTab({"P2"});
    const std::uint32_t address = debugger::WatchNodeTargetAddress(state, Row(view, 0));
    ASSERT_EQ(address, debugger::kIoSpace | 6);
    // The cell is four bits wide and holds 3, which is why the box opens with the single digit
    // 0x3.
    edits.SetCell(address, 4, 3);
    ClickRow(view, 0, 200);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "0x3");
    Close(view, "C", kVkReturn);
    // The typed C is read as hexadecimal and written as 12.
    EXPECT_EQ(edits.Writes(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{address, 0xC}}));
    ClickRow(view, 0, 200);
    Close(view, "10", kVkReturn);
    // The typed 10 is hexadecimal too, so it means 16 and needs five bits. The count stays at the
    // one earlier write.
    EXPECT_EQ(edits.Writes().size(), 1u) << "16 does not fit four bits";
}

TEST_F(LocalVarViewTest, WithoutASessionClicksDoNothing)
{
    AutoView& view = AutoTab({"TMR"});
    session = false;
    // The cell has a value to edit, so it is the missing session that keeps the box shut. Likewise
    // TMR has bits to show, yet Enter leaves it at one line.
    edits.SetCell(debugger::kIoSpace | 5, 4, 3);
    view.EnterKey();
    ClickRow(view, 0, 200);
    EXPECT_EQ(view.LineCount(), 1);
    EXPECT_FALSE(box);
}

} // namespace
} // namespace views

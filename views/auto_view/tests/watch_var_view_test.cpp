// The watch view: names typed, inserted, renamed, deleted, pasted and
// dropped; values edited in place and written to the target.
#include "auto_view_fixture.h"

#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

namespace views {
namespace {

using testing::kOneAddress;
using testing::kRow;

// Edits a watch list through its view and checks the names that remain and the values written to
// the target. A key or click opens the fixture's box, and Close ends it with a text and a key, so
// each edit is a pair of calls. ClickRow picks the column by x: 200 falls on the value, 40 or 60
// on the name.
class WatchVarViewTest : public testing::NameValueFixture {
protected:
    using Writes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
};

TEST_F(WatchVarViewTest, ANameTypedOnTheEntryRowAddsARowAnEmptyOneNothing)
{
    AutoView& view = Make();
    view.EnterKey();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "");
    // The box covers the name column up to its width of 118, on the first row below the header,
    // which is the entry row while the list is empty.
    EXPECT_EQ((std::vector<int>{box->left, box->top, box->right, box->bottom}), (std::vector<int>{2, 17, 118, 33}));
    EXPECT_EQ(view.EditMode(), 1);
    Close(view, "ONE", kVkReturn);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ONE"}));
    EXPECT_EQ(view.LineCount(), 1);
    EXPECT_EQ(view.EditMode(), 0);
    EXPECT_EQ(lists.Watch(0).dirty, debugger::kWatchChangedByWindow);
    EXPECT_EQ(editsEnded, 1) << "the debug views repaint after an edit";

    // The cursor must be on the entry row again, or Enter would rename ONE.
    view.OnNavKey(kVkEnd, false);
    view.EnterKey();
    Close(view, "", kVkReturn);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ONE"}));
    EXPECT_EQ(view.LineCount(), 1);
}

TEST_F(WatchVarViewTest, EnterRenamesARowDeleteRemovesItInsertAddsBeforeIt)
{
    AutoView& view = Make();
    Watch(view, {"ONE", "A"});
    view.OnNavKey(kVkHome, false);
    view.EnterKey();
    EXPECT_EQ(box->text, "ONE");
    Close(view, "ARR", kVkReturn);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ARR", "A"}));

    view.OnNavKey(kVkDown, false);
    view.InsertKey();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "") << "Insert opens an empty box";
    Close(view, "s", kVkReturn);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ARR", "s", "A"})) << "the row it stood on keeps its name";
    // Escape drops the insertion, and no empty row stays behind.
    view.InsertKey();
    Close(view, "", kVkEscape);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ARR", "s", "A"}));

    // The cursor is still on s, the row inserted before A, so that is the one deleted.
    view.DeleteRow();
    EXPECT_EQ(Names(), (std::vector<std::string>{"ARR", "A"}));
    EXPECT_EQ(view.LineCount(), 2);
}

TEST_F(WatchVarViewTest, AChildRowsNameTakesNoEdit)
{
    AutoView& view = Make();
    Watch(view, {"s"});
    view.OnNavKey(kVkHome, false);
    view.EnterKey();
    ASSERT_FALSE(box) << "Enter on a structure expands it";
    ASSERT_EQ(view.LineCount(), 3);
    // Row 1 is a member of s. Its name belongs to the structure and not to the list, so neither a
    // click nor a delete acts on it.
    ClickRow(view, 1, 60);
    EXPECT_FALSE(box);
    view.DeleteRow();
    EXPECT_EQ(view.LineCount(), 3) << "a child row is no entry of the list";
}

TEST_F(WatchVarViewTest, AValueEditWritesWhatItsFormatReads)
{
    AutoView& view = Make();
    Watch(view, {"ONE"});
    ClickRow(view, 0, 200);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "0x05");
    EXPECT_EQ((std::vector<int>{box->left, box->right}), (std::vector<int>{119, testing::kClientWidth}));
    Close(view, "10", kVkReturn);
    // The view is still in hexadecimal, so the typed 10 is written as 16.
    EXPECT_EQ(edits.Writes(), (Writes{{kOneAddress, 16}}));

    view.SetViewFormat(kDecimalFormat);
    ClickRow(view, 0, 200);
    // The new box reads the value back from the target, now in decimal.
    EXPECT_EQ(box->text, "16");
    // -1 reads as 0xFFFFFFFF, which is wider than the cell, and so it is refused.
    Close(view, "-1", kVkReturn);
    ClickRow(view, 0, 200);
    Close(view, "7", kVkEscape);
    ClickRow(view, 0, 200);
    Close(view, "x7", kVkReturn);
    EXPECT_EQ(edits.Writes().size(), 1u) << "too wide, escaped and unreadable values write nothing";

    edits.SetBusy(true);
    ClickRow(view, 0, 200);
    EXPECT_FALSE(box) << "a run holds the target";
    edits.SetBusy(false);
    session = false;
    ClickRow(view, 0, 200);
    EXPECT_FALSE(box) << "no session, no values";
    ClickRow(view, 0, 40);
    EXPECT_TRUE(box) << "names edit without a session";
}

TEST_F(WatchVarViewTest, PastedAndDroppedNamesComeInAtTheirRow)
{
    AutoView& view = Make();
    view.Paste("A\r\nB");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    // The paste has marked the list changed; clearing the mark lets the check below prove that the
    // drop sets it itself.
    lists.Watch(0).dirty = debugger::kWatchClean;

    // The header is row 0 and A row 1, so two row heights down is the entry row. One more lies
    // past the end.
    const int entryRowY = 2 * kRow + 3;
    EXPECT_FALSE(view.CanDropAt(10, 5)) << "not on the header";
    EXPECT_FALSE(view.CanDropAt(10, entryRowY + kRow)) << "not beyond the rows";
    view.Drop("ONE\n", 10, entryRowY);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "ONE"}));
    EXPECT_EQ(lists.Watch(0).dirty, debugger::kWatchChangedByWindow);
    // A drop on a named row goes in before it, here ahead of A.
    view.Drop("s", 10, kRow + 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"s", "A", "ONE"}));
}

TEST_F(WatchVarViewTest, ADragMovedOutTakesItsRowAway)
{
    AutoView& view = Make();
    Watch(view, {"ONE", "A"});
    view.OnNavKey(kVkHome, false);
    view.Press(20, kRow + 3);
    // Moving ten pixels with the button held starts the drag and returns the row's name as its
    // text. The row stays in the list until DragEnded reports that the text was moved.
    EXPECT_EQ(view.Move(30, kRow + 3, true), "ONE");
    view.DragEnded(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
}

TEST_F(WatchVarViewTest, ABusyTargetShowsTheLastTexts)
{
    AutoView& view = Make();
    Watch(view, {"ONE"});
    target.ram[kOneAddress] = 5;
    DisplayList before;
    // This drawing is needed first, as it provides the texts that the busy view repeats.
    view.Draw(before);
    target.ram[kOneAddress] = 6;
    edits.SetBusy(true);
    DisplayList during;
    view.Draw(during);
    EXPECT_EQ(during.Texts(), before.Texts());
    edits.SetBusy(false);
    DisplayList after;
    view.Draw(after);
    // Once the target is free again, the next drawing reads the 6 that was stored in the meantime.
    EXPECT_NE(after.Texts(), before.Texts());
}

} // namespace
} // namespace views

/*
 * Tests the cursor on a fixed list of one plain message, one error and one warning, at positions
 * 1, 2 and 3. A recording subclass stores what the hooks receive, so the tests can check both the
 * position and what was shown. Tests that need other contents attach their own list and recount
 * before moving.
 */
#include "build_messages/message_list_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

class RecordingCursor : public MessageListCursor {
public:
    std::vector<int> selectedLines;
    std::vector<std::string> statusTexts;
    int repaints = 0;

    void OnSelectLine(int line) override { selectedLines.push_back(line); }

protected:
    void ShowStatusText(std::string_view text) override { statusTexts.emplace_back(text); }
    void RepaintWindow() override { ++repaints; }
};

// Kinds 0, 2, 1 as in the walk the navigation commands rely on.
class MessageListCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.Add("a.asm", 3, "note", kMessagePlain);
        list.Add("a.lu", 10, "error LU0008: e", kMessageError);
        list.Add("a.lu", 12, "warning LU0101: w", kMessageWarning);
        cursor.SetList(&list);
        // Refresh recounts and then repaints, which is the one repaint the counting test expects.
        cursor.Refresh();
    }

    CBuildMessageList list{100};
    RecordingCursor cursor;
};

TEST_F(MessageListCursorTest, CountsErrorsWarningsAndMessages)
{
    EXPECT_EQ(cursor.GetCount(), 3);
    EXPECT_EQ(cursor.Errors(), 1);
    EXPECT_EQ(cursor.Warnings(), 1);
    EXPECT_EQ(cursor.Current(), 0);
    EXPECT_EQ(cursor.repaints, 1);
}

TEST_F(MessageListCursorTest, WalksForwardAndBackOverNonPlainMessages)
{
    // Each step: (Next or Previous, position after it).
    const std::vector<std::pair<bool, int>> steps = {
        {true, 2}, {true, 3}, {true, 3}, {false, 2}, {false, 2},
    };
    // The first Next skips the plain message and lands on 2, the second on 3, and the third finds
    // nothing later. Previous returns to 2, then stays there because only the plain message lies
    // before it.
    for (auto [forward, expected] : steps) {
        forward ? cursor.Next() : cursor.Previous();
        EXPECT_EQ(cursor.Current(), expected);
    }
    // Five moves give five selections: a move that finds no further message shows the current one
    // again, so 12 and 10 each appear twice in a row.
    EXPECT_EQ(cursor.selectedLines, (std::vector<int>{10, 12, 12, 10, 10}));
    EXPECT_EQ(cursor.statusTexts.front(), "error LU0008: e");
    EXPECT_EQ(cursor.CurrentLine(), 10);
}

TEST_F(MessageListCursorTest, ShowCurrentBeforeTheFirstMessageDoesNothing)
{
    EXPECT_EQ(cursor.ShowCurrent(), 0);
    EXPECT_TRUE(cursor.selectedLines.empty());
    cursor.Previous(); // stays before the first
    EXPECT_EQ(cursor.Current(), 0);
    EXPECT_TRUE(cursor.statusTexts.empty());
}

TEST_F(MessageListCursorTest, MessageWithoutLineIsCurrentButSelectsNothing)
{
    CBuildMessageList other(5);
    other.Add("a.lu", 0, "error LU0001: no line", kMessageError);
    cursor.SetList(&other);
    cursor.Recount();
    // The message becomes current because its kind is not plain; its line of 0 only keeps the line
    // hook from being called.
    cursor.Next();
    EXPECT_EQ(cursor.Current(), 1);
    EXPECT_EQ(cursor.CurrentLine(), 0);
    EXPECT_TRUE(cursor.selectedLines.empty());
}

TEST_F(MessageListCursorTest, ClearListEmptiesAndRecounts)
{
    // Moving first makes the position nonzero, so the later check for 0 proves that clearing
    // resets it.
    cursor.Next();
    cursor.ClearList();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(cursor.GetCount(), 0);
    EXPECT_EQ(cursor.Current(), 0);
    EXPECT_EQ(cursor.ShowCurrent(), 0);
}

TEST_F(MessageListCursorTest, NavigationIsEnabledOnlyWithErrorsOrWarnings)
{
    EXPECT_EQ(cursor.UpdateNavigation(), std::optional<bool>(true));

    CBuildMessageList notes(5);
    notes.Add("a.asm", 1, "note", kMessagePlain);
    cursor.SetList(&notes);
    cursor.Recount();
    // A list of plain messages answers false, whereas an empty list answers nothing at all;
    // callers can tell the two apart.
    EXPECT_EQ(cursor.UpdateNavigation(), std::optional<bool>(false));

    CBuildMessageList empty(5);
    cursor.SetList(&empty);
    cursor.Recount();
    EXPECT_EQ(cursor.UpdateNavigation(), std::nullopt);
}

} // namespace
} // namespace shell

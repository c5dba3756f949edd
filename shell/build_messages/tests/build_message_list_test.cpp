/*
 * Checks the bounded message list: Add answers 1 while there is room and 0 at the maximum, and
 * messages are read back by an index from 0 in the order they were added.
 */
#include "build_messages/build_message_list.h"
#include "build_messages/lu_message_lists.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(BuildMessageListTest, AddRefusesBeyondTheMaximumAndKeepsTheList)
{
    CBuildMessageList list(100);
    for (int i = 1; i <= 100; ++i)
        ASSERT_EQ(list.Add("a.lu", i, "error LU0001: x", kMessageError), 1);
    // The refused message differs in file and line from the stored ones, so the checks on index 99
    // would notice if it had overwritten the last entry.
    EXPECT_EQ(list.Add("b.lu", 7, "error LU0002: y", kMessageError), 0);
    ASSERT_EQ(list.GetCount(), 100u);
    EXPECT_EQ(list.GetMessageAt(99).line, 100);
    EXPECT_EQ(list.GetMessageAt(99).file, "a.lu");
}

TEST(BuildMessageListTest, MessagesKeepTheirFieldsInOrder)
{
    CBuildMessageList list(3);
    list.Add("x.lu", 4, "warning LU0100: w", kMessageWarning);
    list.Add("", 0, "note", kMessagePlain);
    const CBuildMessage& first = list.GetMessageAt(0);
    EXPECT_EQ(first.file, "x.lu");
    EXPECT_EQ(first.line, 4);
    EXPECT_EQ(first.text, "warning LU0100: w");
    EXPECT_EQ(first.kind, kMessageWarning);
    EXPECT_EQ(list.GetMessageAt(1).text, "note");
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(BuildMessageListTest, LuListsHoldAHundredEach)
{
    EXPECT_EQ(LuErrorList().Maximum(), 100);
    EXPECT_EQ(LuWarningList().Maximum(), 100);
    // Equal maxima would also hold for one shared list, so the addresses are compared too.
    EXPECT_NE(&LuErrorList(), &LuWarningList());
}

} // namespace
} // namespace shell

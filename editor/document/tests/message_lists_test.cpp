/*
 * Checks the message lists a document set keeps for builds and searches: their limit, the walk
 * over one file's entries, lines that move or go away, and which of two lists search results land
 * in. Messages go in through free functions or straight into a list, and are read back by entry
 * number.
 */
#include "editor/message_lists.h"

#include "editor/document_set.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(MessageListsTest, ListHolds255LocationsAndNamesOnce)
{
    DocumentSet set;
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(AddBuildMessage(set, i % 2 ? "a.asm" : "B.ASM", i + 1), 1);
    EXPECT_EQ(AddBuildMessage(set, "a.asm", 1), 0);
    EXPECT_EQ(AddBuildMessage(set, "", 1), 1); // no file: nothing to add
    const OutputMsgList& list = set.messageLists[kBuildMessages];
    EXPECT_EQ(list.Count(), 255);
    // Even entries came from "B.ASM", so 254 has that name; 1 and 253 both came from "a.asm" and
    // must carry the same `name`.
    EXPECT_EQ(list.FileOf(254), "B.ASM");
    EXPECT_EQ(list.At(253).name, list.At(1).name);
    EXPECT_EQ(list.At(254).marker, 254);
    ResetBuildMessages(set, true);
    EXPECT_EQ(list.Count(), 0);
}

TEST(MessageListsTest, EnumeratorWalksTheLinesOfOneFile)
{
    OutputMsgList list;
    list.Add("a.asm", 3);
    list.Add("b.asm", 4);
    list.Add("A.ASM", 0); // no line: skipped
    list.Add("a.asm", 9);
    int cursor = 0;
    int entry = -1;
    EXPECT_EQ(list.NextLine("A.asm", cursor, entry), 3);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(list.NextLine("A.asm", cursor, entry), 9);
    // The entry without a line still takes number 2, so the second hit is entry 3.
    EXPECT_EQ(entry, 3);
    EXPECT_EQ(list.NextLine("A.asm", cursor, entry), 0);
    cursor = 0;
    EXPECT_EQ(list.NextLine("c.asm", cursor, entry), 0);

    list.ShareMark(3, 0);
    list.SetLineOfMarker(0, 5);
    EXPECT_EQ(list.At(0).line, 5);
    EXPECT_EQ(list.At(3).line, 5);
    EXPECT_EQ(list.At(1).line, 4);
    list.ClearFileLines("A.ASM");
    EXPECT_EQ(list.At(0).line, 0);
    EXPECT_EQ(list.At(3).line, 0);
    EXPECT_EQ(list.At(1).line, 4);
}

TEST(MessageListsTest, FindResultsGoToTheSelectedList)
{
    DocumentSet set;
    ResetFindMessages(set, 2);
    AddFindMessage(set, "x.asm", 1);
    ResetFindMessages(set, 1);
    AddFindMessage(set, "y.asm", 2);
    AddFindMessage(set, "y.asm", 3);
    EXPECT_EQ(set.messageLists[kFind1Messages].Count(), 2);
    EXPECT_EQ(set.messageLists[kFind2Messages].Count(), 1);
    // Emptying one list must leave the results in the other.
    ResetFindMessages(set, 2);
    EXPECT_EQ(set.messageLists[kFind2Messages].Count(), 0);
    EXPECT_EQ(set.messageLists[kFind1Messages].Count(), 2);

    const std::optional<MessageLocation> where = GoToMessage(set, kFind1Messages, 2);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->file, "y.asm");
    EXPECT_EQ(where->line, 3);
    EXPECT_EQ(set.markers.CurrentMark(kFind1Messages), 2);
}

} // namespace
} // namespace editor

#include "document_fixture.h"

#include "editor/document_marks.h"
#include "editor/line_marks.h"
#include "editor/message_lists.h"

namespace editor::testing {
namespace {

using Lines = std::vector<std::string>;

class LineMarksTest : public DocumentTest {
protected:
    // The number in each text is the line's number counted from 1, which makes it easy to see
    // where a line went. The final line end adds no eleventh line.
    std::string TenLines()
    {
        std::string text;
        for (int i = 1; i <= 10; ++i)
            text += "line " + std::to_string(i) + "\r\n";
        return text;
    }
};

TEST_F(LineMarksTest, LanesOfASlotAndItsRelease)
{
    auto document = Open("t.asm", TenLines());
    SetLineMark(*document, 2, 5, kBreakpointLane);
    SetLineMark(*document, 2, 7, kFind2Lane);
    const int slot = document->Line(2).MarkerSlot();
    ASSERT_NE(slot, 0);
    // The breakpoint value 5 sits in the second lowest byte and the find value 7 in the highest.
    EXPECT_EQ(set.markers.Value(slot), 0x07000500u);
    EXPECT_EQ(QueryLineMarks(*document, 2, kQueryBreakpoint), 5u);

    set.markers.SetCurrentMark(kFind2Messages, 7);
    EXPECT_EQ(QueryLineMarks(*document, 2, kFind2Messages), 1u);
    EXPECT_EQ(QueryLineMarks(*document, 2, kBuildMessages), 0u);
    // Bit 2 is set because the second find lane holds the current mark 7; the breakpoint value 5
    // moved up by three bits adds 40, giving 44.
    EXPECT_EQ(QueryLineMarks(*document, 2, kQueryAll), (5u << 3) | 4u);
    EXPECT_EQ(FindMarkedLine(*document, kFind2Messages), 2);
    EXPECT_EQ(QueryLineMarks(*document, 3, kQueryAll), 0u);

    // The first clearing leaves 7 in the find lane, so the slot stays with the line. The second
    // empties the word, and only then is the slot released.
    SetLineMark(*document, 2, 0, kBreakpointLane);
    EXPECT_EQ(document->Line(2).MarkerSlot(), slot);
    SetLineMark(*document, 2, 0, kFind2Lane);
    EXPECT_EQ(document->Line(2).MarkerSlot(), 0);
    EXPECT_FALSE(set.markers.IsTaken(slot));
}

// When every slot belongs to a line, further lines stay unmarked and no
// other line's slot is touched.
TEST_F(LineMarksTest, FullTableLeavesTheLineUnmarked)
{
    std::string text;
    // Two lines more than there are slots, so index kSlotCount is a valid line that finds the
    // table full.
    for (int i = 0; i < MarkerSlotTable::kSlotCount + 2; ++i)
        text += "x\n";
    auto document = Open("t.asm", text);
    for (int line = 0; line < MarkerSlotTable::kSlotCount; ++line)
        SetLineMark(*document, line, 1, kBuildLane);
    SetLineMark(*document, MarkerSlotTable::kSlotCount, 9, kBuildLane);
    EXPECT_EQ(document->Line(MarkerSlotTable::kSlotCount).MarkerSlot(), 0);
    // A wrongly reused slot would show up here as a 9 on one of the earlier lines.
    for (int line = 0; line < MarkerSlotTable::kSlotCount; ++line)
        ASSERT_EQ(set.markers.Lane(document->Line(line).MarkerSlot(), kBuildLane), 1u);

    // A line that drops its slot gives it back for another.
    SetLineMark(*document, 0, 0, kBuildLane);
    SetLineMark(*document, MarkerSlotTable::kSlotCount, 9, kBuildLane);
    EXPECT_NE(document->Line(MarkerSlotTable::kSlotCount).MarkerSlot(), 0);
}

TEST_F(LineMarksTest, MessagesMarkLinesAndShareAMarkOnOneLine)
{
    auto document = Open("t.asm", TenLines());
    const std::string path = document->PathName();
    AddBuildMessage(set, path, 7);
    AddBuildMessage(set, "other.asm", 2);
    AddBuildMessage(set, path, 7);
    AddBuildMessage(set, path, 12); // beyond the end
    ResetBuildMessages(set, false);

    const OutputMsgList& list = set.messageLists[kBuildMessages];
    EXPECT_EQ(list.At(0).marker, 0);
    EXPECT_EQ(list.At(2).marker, 0);
    EXPECT_EQ(list.At(3).line, 0);
    EXPECT_EQ(set.markers.Lane(document->Line(6).MarkerSlot(), kBuildLane), 1u);

    // Either message shows line 7 as the current one.
    for (int number : {1, 3}) {
        const std::optional<MessageLocation> where = GoToMessage(set, kBuildMessages, number);
        ASSERT_TRUE(where);
        EXPECT_EQ(where->file, path);
        // The returned lane also serves as the query that finds the line with the current mark.
        EXPECT_EQ(FindMarkedLine(*document, where->query), 6);
    }
    EXPECT_FALSE(GoToMessage(set, kBuildMessages, 4)); // its line was set to 0
    // There are four messages, so number 5 is out of range.
    EXPECT_FALSE(GoToMessage(set, kBuildMessages, 5));
}

TEST_F(LineMarksTest, SaveMovesMessagesAndBreakpointsWithTheirLines)
{
    auto document = Open("t.asm", TenLines());
    const std::string path = document->PathName();
    AddBuildMessage(set, path, 7);
    AddBuildMessage(set, path, 7);
    AddBuildMessage(set, path, 3);
    // A row holds the file, the current line and then the saved line.
    breakpoints.rows = {{path, 9, 9}};
    RemarkDocument(*document, path);

    document->JoinLine(1); // "line 2" + "line 3": line 3's text now stands on line 2
    document->RemoveText({1, 6}, 6);
    document->InsertText({0, 0}, "x");
    ASSERT_TRUE(document->OnSaveDocument(path));

    const OutputMsgList& list = set.messageLists[kBuildMessages];
    EXPECT_EQ(list.At(0).line, 6);
    EXPECT_EQ(list.At(1).line, 6);
    EXPECT_EQ(list.At(2).line, 0); // the line it stood on was removed by the join
    EXPECT_EQ(breakpoints.rows[0].savedLine, 8);
    EXPECT_EQ(breakpoints.rows[0].line, 0);
}

TEST_F(LineMarksTest, SaveOfABuiltSourceRemapsItsLines)
{
    auto document = Open("t.asm", "a\r\nb\r\nc\r\nd\r\ne");
    assembler.indices[document->PathName()] = 3;
    // Passes the index 3 set above on to the open document, so that its save is reported to the
    // assembler under that number.
    set.UpdateEditDocFileIndices();
    document->RemoveText({1, 0}, 1);
    document->JoinLine(1);
    ASSERT_TRUE(document->OnSaveDocument(document->PathName()));
    ASSERT_EQ(assembler.remaps.size(), 1u);
    EXPECT_EQ(assembler.remaps[0].file, 3);
    EXPECT_EQ(assembler.remaps[0].map, (std::vector<uint32_t>{0, 1, 0, 2, 3, 4}));
    EXPECT_EQ(document->Line(1).number, 2); // renumbered after the save
}

TEST_F(LineMarksTest, MarksSurviveManyReloads)
{
    auto document = Open("t.asm", TenLines());
    AddBuildMessage(set, document->PathName(), 4);
    ResetBuildMessages(set, false);
    // If a reload did not give back the slots of the old lines, each round would take another one
    // from the table until the mark could no longer be set.
    for (int reload = 0; reload < 5000; ++reload)
        ASSERT_TRUE(document->OnOpenDocument(document->PathName()));
    EXPECT_EQ(set.markers.Lane(document->Line(3).MarkerSlot(), kBuildLane), 1u);
}

TEST_F(LineMarksTest, BreakpointRowsFollowTheMarks)
{
    auto document = Open("t.asm", TenLines());
    const std::string path = document->PathName();
    breakpoints.rows = {{path, 2, 2}, {"other.asm", 4, 4}, {path, 30, 30}};
    MarkDocBreakpoints(*document);
    // Row 0 is stored as 0 + 1, so that a line without a breakpoint can read 0.
    EXPECT_EQ(QueryLineMarks(*document, 1, kQueryBreakpoint), 1u);
    EXPECT_EQ(breakpoints.rows[2].line, 0); // beyond the end

    document->SplitLine({0, 0}); // marks move with their lines; rows stay until synchronised
    EXPECT_EQ(breakpoints.rows[0].line, 2);
    SyncBreakpointsFromDoc(*document);
    // The split puts an empty line on top, which moves the marked line from 2 to 3. The row of the
    // other file must stay at 4.
    EXPECT_EQ(breakpoints.rows[0].line, 3);
    EXPECT_EQ(breakpoints.rows[1].line, 4);

    breakpoints.calls.clear();
    ClearDocumentMarks(*document, path);
    EXPECT_EQ(breakpoints.calls, (Lines{"set 0 0 3"}));
    EXPECT_EQ(breakpoints.rows[0].line, 2); // back to the saved line
    // Index 2 is where the marked line stood after the split; its only mark is gone, so the slot
    // must be too.
    EXPECT_EQ(document->Line(2).MarkerSlot(), 0);
}

// A row whose line an edit deleted is told so when the rows follow the
// marks; a close without saving brings it back to its saved line.
TEST_F(LineMarksTest, ARowWhoseLineWasDeletedIsToldSo)
{
    auto document = Open("t.asm", TenLines());
    const std::string path = document->PathName();
    breakpoints.rows = {{path, 3, 3}, {path, 6, 6}};
    MarkDocBreakpoints(*document);
    document->RemoveText({2, 0}, document->LineText(2).size());
    document->JoinLine(1); // line 2 and the emptied line 3 become one: line 3's mark goes
    breakpoints.calls.clear();
    SyncBreakpointsFromDoc(*document);
    EXPECT_EQ(breakpoints.calls, (Lines{"clear " + path, "set 5 1 0", "set 0 0 4"}));

    breakpoints.rows = {{path, 3, 3}, {path, 5, 6}};
    breakpoints.calls.clear();
    ClearDocumentMarks(*document, path);
    EXPECT_EQ(breakpoints.calls, (Lines{"set 0 0 3", "set 0 1 3"}));
    EXPECT_EQ(breakpoints.rows[1].line, 6);
}

TEST_F(LineMarksTest, ClearMarkerLaneKeepsSlotsWithTheirLines)
{
    auto document = Open("t.asm", TenLines());
    SetLineMark(*document, 0, 3, kBuildLane);
    SetLineMark(*document, 1, 4, kBreakpointLane);
    set.markers.SetCurrentMark(kBuildMessages, 3);
    // Lane numbers 0 to 2 are the message lanes and 3 is the breakpoint lane. Clearing a message
    // lane also resets its current mark to -1, which no lane value equals.
    set.ClearMarkerLane(0);
    EXPECT_EQ(set.markers.CurrentMark(kBuildMessages), -1);
    const int slot = document->Line(0).MarkerSlot();
    EXPECT_NE(slot, 0);
    // The word is 0 but the slot is still taken, unlike after SetLineMark with 0, which would have
    // released it.
    EXPECT_EQ(set.markers.Value(slot), 0u);
    // The slot still belongs to line 0: another line gets another one.
    SetLineMark(*document, 5, 1, kBuildLane);
    EXPECT_NE(document->Line(5).MarkerSlot(), slot);
    set.ClearMarkerLane(3);
    EXPECT_EQ(QueryLineMarks(*document, 1, kQueryBreakpoint), 0u);
}

} // namespace
} // namespace editor::testing

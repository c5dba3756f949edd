/*
 * Checks what follows from edits to a document: registered positions move, observers hear of
 * changed line spans, lexer states are brought up to date and the set's counters change. Most
 * tests open a small file, edit it directly and compare the outcome with values worked out by
 * hand. The last test drives the undo ring alone, up to and past its capacity.
 */
#include "document_fixture.h"

namespace editor::testing {
namespace {

using Lines = std::vector<std::string>;

// Keeps the reported spans in order, so a test can tell one combined report from several small
// ones.
class Recorder : public DocumentObserver {
public:
    std::vector<LineSpanChange> changes;
    int replaced = 0;
    int titles = 0;
    void OnLinesChanged(const LineSpanChange& change) override { changes.push_back(change); }
    void OnTextReplaced() override { ++replaced; }
    void OnTitleChanged() override { ++titles; }
};

class DocumentEditsTest : public DocumentTest {};

TEST_F(DocumentEditsTest, RegisteredPositionsFollowTheEdits)
{
    struct Case {
        const char* name;
        void (*edit)(CMEditDoc&);
        std::vector<TextPosition> after; // of (0,2) (1,0) (1,3) (2,1)
    };
    // An insertion leaves a position at the very same column where it is, but a split carries it
    // to the new line: (1,0) becomes (2,0). Removing columns 1 to 3 pulls a position at column 3
    // back to 1. Joining "abc" with the next line adds 3 to that line's columns, so (1,3) becomes
    // (0,6).
    const Case cases[] = {
        {"insert before", [](CMEditDoc& d) { d.InsertText({1, 1}, "xy"); }, {{0, 2}, {1, 0}, {1, 5}, {2, 1}}},
        {"insert at a position", [](CMEditDoc& d) { d.InsertText({1, 3}, "xy"); }, {{0, 2}, {1, 0}, {1, 3}, {2, 1}}},
        {"remove around", [](CMEditDoc& d) { d.RemoveText({1, 1}, 3); }, {{0, 2}, {1, 0}, {1, 1}, {2, 1}}},
        {"split before", [](CMEditDoc& d) { d.SplitLine({1, 2}); }, {{0, 2}, {1, 0}, {2, 1}, {3, 1}}},
        {"split at start", [](CMEditDoc& d) { d.SplitLine({1, 0}); }, {{0, 2}, {2, 0}, {2, 3}, {3, 1}}},
        {"join", [](CMEditDoc& d) { d.JoinLine(0); }, {{0, 2}, {0, 3}, {0, 6}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = Open("t.asm", "abc\r\ndefgh\r\nij");
        std::vector<TextPosition> positions{{0, 2}, {1, 0}, {1, 3}, {2, 1}};
        // The document is given pointers into the vector, so the vector must not grow while they
        // are registered, and they are taken out again before it goes away.
        for (TextPosition& position : positions)
            document->RegisterPosition(&position);
        c.edit(*document);
        EXPECT_EQ(positions, c.after);
        for (TextPosition& position : positions)
            document->UnregisterPosition(&position);
    }
}

TEST_F(DocumentEditsTest, AnEditGroupReportsOneSpan)
{
    auto document = Open("t.asm", "0\r\n1\r\n2\r\n3\r\n4");
    Recorder recorder;
    document->AddObserver(&recorder);
    document->InsertText({3, 0}, "x");
    EXPECT_EQ(recorder.changes, (std::vector<LineSpanChange>{{3, 4, 4}}));

    recorder.changes.clear();
    {
        CMEditDoc::EditGroup group(*document);
        document->SplitLine({1, 1}); // [1,2) -> [1,3)
        document->SplitLine({2, 0}); // [2,3) -> [2,4)
        document->JoinLine(4);       // lines 4 and 5 of the new text -> one
        EXPECT_TRUE(recorder.changes.empty());
    }
    EXPECT_EQ(recorder.changes, (std::vector<LineSpanChange>{{1, 4, 5}}));
    EXPECT_EQ(document->LineCount(), 6);
    document->RemoveObserver(&recorder);
}

// A change of the state a line leaves is not carried down the document at
// once: the lines below are lexed as they are read, and observers learn that
// all of them (those read since the last lexing) may show otherwise.
TEST_F(DocumentEditsTest, RelexLeavesTheLinesBelowToBeLexedWhenRead)
{
    std::string text = "a\r\n";
    for (int i = 0; i < 50; ++i)
        text += "x\r\n";
    text += "*/ y\r\nz";
    auto document = Open("t.asm", text);
    EXPECT_EQ(document->Line(52).flags & kLexerStateMask, 0u); // as a view showing it reads it
    Recorder recorder;
    document->AddObserver(&recorder);

    document->InsertText({0, 1}, " /*");
    document->RelexFrom(0, 0);
    EXPECT_EQ(recorder.changes.back(), (LineSpanChange{0, 53, 53}));
    EXPECT_EQ(document->Line(51).flags & kLexerStateMask, kLineInComment);
    EXPECT_EQ(document->Line(1).flags & kLexerStateMask, kLineInComment);
    EXPECT_EQ(document->Line(52).flags & kLexerStateMask, 0u);

    document->InsertText({0, 0}, "b");
    document->RelexFrom(0, 0);
    EXPECT_EQ(recorder.changes.back(), (LineSpanChange{0, 1, 1})); // the next line's state did not change
    document->RemoveObserver(&recorder);
}

TEST_F(DocumentEditsTest, CountersFollowSavesReloadsAndClosing)
{
    struct Case {
        bool inProject;
        bool modified;
        void (*step)(CMEditDoc&);
        EditCounters after;
    };
    const Case cases[] = {
        {true, false, [](CMEditDoc& d) { d.UpdateModifiedState(kSavedInProject); }, {0, 1, true, 1}},
        {true, true, [](CMEditDoc& d) { d.UpdateModifiedState(kSavedInProject); }, {0, 2, true, 0}},
        {false, true, [](CMEditDoc& d) { d.UpdateModifiedState(kSavedOutsideProject); }, {0, 1, false, 0}},
        {true, true, [](CMEditDoc& d) { d.UpdateModifiedState(kReloaded); }, {0, 2, true, 0}},
        {true, true, [](CMEditDoc& d) { d.OnCloseDocument(); }, {0, 1, true, 0}},
        {false, true, [](CMEditDoc& d) { d.OnCloseDocument(); }, {0, 1, false, 0}},
    };
    for (const Case& c : cases) {
        // A set of its own for each case keeps the counters free of what earlier cases did.
        DocumentSet own;
        CMEditDoc document(own);
        ASSERT_TRUE(document.OnOpenDocument(Write("c.asm", "x")));
        // Index 0 makes the document a source of the project, -1 leaves it outside.
        document.SetSourceIndex(c.inProject ? 0 : -1);
        if (c.modified) {
            document.InsertText({0, 0}, "y");
            document.PushUndo({kUndoWord, {}, {0, 0}, "y", ""});
        }
        c.step(document);
        EXPECT_EQ(own.counters.modifiedDocCount, c.after.modifiedDocCount);
        EXPECT_EQ(own.counters.buildChangeCount, c.after.buildChangeCount);
        EXPECT_EQ(own.counters.sourcesSavedFlag, c.after.sourcesSavedFlag);
        EXPECT_EQ(own.counters.savedUnmodifiedCount, c.after.savedUnmodifiedCount);
        // Saving, reloading and closing must all leave the document unmodified, whatever the
        // counters say.
        EXPECT_FALSE(document.IsModified());
    }
}

TEST(UndoRingTest, HoldsAtMost1023RecordsAndForgetsTheSavedState)
{
    UndoRing ring;
    // The ring gives up its oldest record when the two ends would meet, so it holds one record
    // fewer than it has places. The columns number the records from 0.
    for (int i = 0; i < 1023; ++i)
        ring.Push({kUndoWord, {}, {0, i}, "x", ""});
    int undos = 0;
    for (; ring.CanUndo(); ++undos)
        ring.StepBack();
    EXPECT_EQ(undos, 1023);
    EXPECT_TRUE(ring.AtSaved()); // back at the state it started in

    for (int i = 0; i < 1023; ++i)
        ring.StepForward();
    EXPECT_FALSE(ring.CanRedo());
    ring.Push({kUndoWord, {}, {0, 1023}, "x", ""}); // the 1024th
    // The 1024th push drops the record with column 0, so undoing stops after column 1. The state
    // the ring started in lay before the dropped record, and no number of steps may report it as
    // saved again.
    for (undos = 0; ring.CanUndo(); ++undos)
        EXPECT_FALSE(ring.StepBack().caret.column == 0 && ring.AtSaved());
    EXPECT_EQ(undos, 1023);
    EXPECT_FALSE(ring.AtSaved());
}

} // namespace
} // namespace editor::testing

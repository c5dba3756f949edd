/*
 * Makes edits through an edit buffer, then walks the undo records back and forth and compares the
 * lines with those before and after the edit. The records belong to the document, not the buffer,
 * so saving and the modified mark depend on where in that history the document stands. The later
 * tests therefore mix typing, undo, redo and saves, and read the title and the shared counters
 * between them.
 */
#include "editing_fixture.h"

namespace editor::testing {
namespace {

// Going all the way back and then all the way forward replays each record in both directions.
// Block sizes 1 to 4 put the same few lines into separate blocks or together in one, so edits that
// join or split lines are tried across block borders too.
TEST(UndoTest, UndoRestoresAndRedoRepeatsEachKindOfEdit)
{
    struct Case {
        const char* name;
        std::string before;
        // A plain function pointer takes only lambdas without captures, so an edit has nothing but
        // the buffer to work on.
        void (*edit)(EditBuffer&);
        Lines after;
    };
    const Case cases[] = {
        {"typing", "ab", [](EditBuffer& b) { b.SetCaret({0, 1}); b.TypeChar('x'); b.TypeChar(' '); }, {"ax b"}},
        {"enter", "abc", [](EditBuffer& b) { b.SetCaret({0, 1}); b.TypeChar('\r'); }, {"a", "bc"}},
        {"enter at a line start", "abc", [](EditBuffer& b) { b.SetCaret({0, 0}); b.TypeChar('\r'); }, {"", "abc"}},
        {"join", "ab\r\ncd", [](EditBuffer& b) { b.SetCaret({1, 0}); b.Backspace(false); }, {"abcd"}},
        {"join an empty line", "\r\ncd", [](EditBuffer& b) { b.SetCaret({0, 0}); b.Delete(false); }, {"cd"}},
        {"delete", "abcd", [](EditBuffer& b) { b.SetCaret({0, 1}); b.Delete(false); }, {"acd"}},
        {"cut", "abc\r\ndef", [](EditBuffer& b) { b.SetSelection({0, 1}, {1, 2}); b.RemoveSelection(); }, {"af"}},
        {"paste", "abc", [](EditBuffer& b) { b.SetSelection({0, 1}, {0, 2}); b.Paste("X\r\nY"); }, {"aX", "Yc"}},
        {"insert at line, mode 0", "a\r\nb", [](EditBuffer& b) { b.InsertTextAtLine(2, "new", 0); }, {"a", "new", "b"}},
        {"insert at line, mode 1", "a\r\nold", [](EditBuffer& b) { b.InsertTextAtLine(2, "new", 1); }, {"a", "new"}},
        {"insert at line, mode 2", "a\r\nb", [](EditBuffer& b) { b.InsertTextAtLine(2, "x", 2); }, {"a", "xb"}},
        {"drop a copy", "abc\r\nxyz", [](EditBuffer& b) { b.Drop({1, 1}, "Q\r\nR"); }, {"abc", "xQ", "Ryz"}},
        {"drop a move", "abcdefghijklm",
         [](EditBuffer& b) { b.Drop({0, 10}, "abc", TextRange{{0, 0}, {0, 3}}); }, {"defghijabcklm"}},
        {"drop a move over lines", "ab\r\ncd\r\nef",
         [](EditBuffer& b) { b.Drop({2, 1}, "b\r\nc", TextRange{{0, 1}, {1, 1}}); }, {"ad", "eb", "cf"}},
        {"drop a move backward", "abc\r\nxyz",
         [](EditBuffer& b) { b.Drop({0, 0}, "yz", TextRange{{1, 1}, {1, 3}}); }, {"yzabc", "x"}},
    };
    for (const Case& c : cases) {
        for (int blockLines = 1; blockLines <= 4; ++blockLines) {
            SCOPED_TRACE(std::string(c.name) + " at block size " + std::to_string(blockLines));
            Editing editing(c.before, blockLines);
            const Lines before = editing.Texts();
            c.edit(editing.buffer);
            EXPECT_EQ(editing.Texts(), c.after);
            // The number of steps differs by case: typing x and then a space makes two records, a
            // word and a space.
            editing.UndoAll();
            EXPECT_EQ(editing.Texts(), before);
            while (editing.buffer.CanRedo())
                editing.buffer.Redo();
            EXPECT_EQ(editing.Texts(), c.after);
        }
    }
}

TEST(UndoTest, DropMoveLeavesTheBlockSelectedAndIsOneStep)
{
    Editing editing("abcdefghijklm");
    // Taking out three bytes ahead of the target moves it from column 10 to 7, so the selected
    // block runs from 7 to 10.
    ASSERT_TRUE(editing.buffer.Drop({0, 10}, "abc", TextRange{{0, 0}, {0, 3}}));
    EXPECT_EQ(editing.buffer.SelectedText(), "abc");
    EXPECT_EQ(editing.buffer.Anchor(), (TextPosition{0, 7}));
    EXPECT_EQ(editing.buffer.Caret(), (TextPosition{0, 10}));
    EXPECT_FALSE(editing.buffer.Drop({0, 1}, "def", TextRange{{0, 0}, {0, 3}})); // into itself
    // Still one step, so the refused drop left no record behind.
    EXPECT_EQ(editing.UndoAll(), 1);
}

TEST(UndoTest, ReplaceAllIsOneStep)
{
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "one x\r\n";
    Editing editing(text);
    std::vector<TextPosition> places;
    for (int i = 0; i < 50; ++i)
        places.push_back({i, 0});
    // Each place is on a line of its own, so growing one word from three bytes to five shifts no
    // other place. Replay runs through the places from last to first on undo and from first to
    // last on redo.
    editing.buffer.ReplaceAt(places, "one", "three");
    EXPECT_EQ(editing.document.Line(49).text, "three x");
    editing.buffer.Undo();
    EXPECT_EQ(editing.document.Line(0).text, "one x");
    EXPECT_EQ(editing.document.Line(49).text, "one x");
    EXPECT_FALSE(editing.buffer.CanUndo());
    editing.buffer.Redo();
    EXPECT_EQ(editing.document.Line(25).text, "three x");
    EXPECT_FALSE(editing.buffer.CanRedo());
}

TEST(UndoTest, TheRingKeepsTheLast1023Edits)
{
    Editing editing("");
    // A tab never extends the record before it, so 1024 keys make 1024 records; letters would have
    // merged into one.
    for (int i = 0; i < 1024; ++i)
        editing.Type("\t");
    EXPECT_EQ(editing.UndoAll(), 1023);
    // The record of the first tab has dropped out of the ring, so that tab can no longer be
    // undone.
    EXPECT_EQ(editing.Texts(), Lines{"\t"});
    EXPECT_TRUE(editing.document.IsModified()); // the saved state is gone
}

TEST(UndoTest, TitleAndCountersFollowTheSavedState)
{
    Editing editing("abc", LineStore::kDefaultBlockLines, "t.asm");
    // A reference, so the checks below read the current counts and not those from before the
    // typing.
    const EditCounters& counters = editing.set.counters;
    editing.Type("x");
    EXPECT_EQ(editing.document.Title(), "t.asm *");
    EXPECT_EQ(counters.modifiedDocCount, 1);
    EXPECT_EQ(counters.buildChangeCount, 1);
    editing.buffer.Undo();
    EXPECT_EQ(editing.document.Title(), "t.asm");
    EXPECT_EQ(counters.modifiedDocCount, 0);
    editing.buffer.Redo();
    EXPECT_EQ(editing.document.Title(), "t.asm *");

    // Saved, then undone past the save and redone back to it.
    ASSERT_TRUE(editing.document.DoFileSave());
    EXPECT_EQ(editing.document.Title(), "t.asm");
    // Saving keeps the undo records. Undo now leaves the text without the x that the file holds,
    // so the document counts as modified.
    editing.buffer.Undo();
    EXPECT_EQ(editing.document.Title(), "t.asm *");
    editing.buffer.Redo();
    EXPECT_EQ(editing.document.Title(), "t.asm");
    EXPECT_EQ(counters.modifiedDocCount, 0);

    // An edit after undoing from the saved state makes it unreachable.
    editing.buffer.Undo();
    // The y discards the record that could redo the x, and with it the only way back to the saved
    // text.
    editing.Type("y");
    EXPECT_FALSE(editing.buffer.CanRedo());
    editing.UndoAll();
    EXPECT_EQ(editing.document.Title(), "t.asm *");
}

// Typing on after a save must not hide the new character in the record
// from before the save, or the document would look unmodified.
TEST(UndoTest, TypingAfterASaveMarksTheDocumentModified)
{
    Editing editing("");
    editing.Type("ab");
    ASSERT_TRUE(editing.document.DoFileSave());
    // By kind and position c would extend the record of ab: column 2 less two bytes is its column
    // 0. The undo below must stop at ab, so the save has to close that record.
    editing.Type("c");
    EXPECT_TRUE(editing.document.IsModified());
    editing.buffer.Undo();
    EXPECT_EQ(editing.Texts(), Lines{"ab"});
    EXPECT_FALSE(editing.document.IsModified());
}

TEST(UndoTest, PastedTextEndingInABreakLeavesNoEmptyLineInAnEmptyDocument)
{
    Editing editing("");
    editing.buffer.Paste("a\r\nb\r\n");
    EXPECT_EQ(editing.Texts(), (Lines{"a", "b"}));
    // The pasted text ends in a break that the document does not hold, so undo has to cope with
    // text longer than what is there.
    editing.buffer.Undo();
    EXPECT_EQ(editing.Texts(), Lines{""});
}

} // namespace
} // namespace editor::testing

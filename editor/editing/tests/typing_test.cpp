/*
 * Feeds bytes to an edit buffer as a keyboard would and checks the text, the caret and how many
 * undo steps result. The step count shows where TypeChar extended the last record and where it
 * pushed a new one. Undoing everything then has to bring back the opened text, which checks what
 * those records hold.
 */
#include "editing_fixture.h"

namespace editor::testing {
namespace {

TEST(TypingTest, CharactersOfOneKindInARowAreOneStep)
{
    struct Case {
        std::string typed;
        int steps;
    };
    // A change of kind starts a record: x+-y gives word, punctuation, word. In the # case the
    // quotes and # count as word characters, so nothing splits it.
    const Case cases[] = {
        {"abc", 1},
        {"ab cd", 3},     // word, space, word
        {"a  b", 3},      // two spaces are one step
        {"x+-y", 3},
        {"\t\t", 2},      // every tab is a step of its own
        {"a\rb", 3},      // and every Enter
        {"#if'q'", 1},
        {"\xB0\xA1\xB0\xA1", 1},
    };
    for (const Case& c : cases) {
        Editing editing("");
        editing.Type(c.typed);
        EXPECT_EQ(editing.UndoAll(), c.steps) << c.typed;
        EXPECT_EQ(editing.Texts(), Lines{""}) << c.typed;
    }
}

TEST(TypingTest, MovingTheCaretStartsANewStep)
{
    Editing editing("");
    editing.Type("ab");
    // The record of ab starts at column 0 and holds two bytes, so only a caret at column 2 extends
    // it. At column 1 the x gets its own record.
    editing.buffer.SetCaret({0, 1});
    editing.Type("x");
    EXPECT_EQ(editing.Texts(), Lines{"axb"});
    editing.buffer.Undo();
    EXPECT_EQ(editing.Texts(), Lines{"ab"});
}

TEST(TypingTest, OverwriteKeepsWhatItReplacedForUndo)
{
    Editing editing("abc");
    editing.buffer.SetOverwrite(true);
    editing.Type("xyz");
    EXPECT_EQ(editing.Texts(), Lines{"xyz"});
    editing.Type("w"); // at the line end nothing is left to replace
    EXPECT_EQ(editing.Texts(), Lines{"xyzw"});
    // The w joined the record of xyz without adding to the replaced text, so one undo swaps xyzw
    // for abc.
    editing.buffer.Undo();
    EXPECT_EQ(editing.Texts(), Lines{"abc"});
    editing.buffer.Redo();
    EXPECT_EQ(editing.Texts(), Lines{"xyzw"});

    // A double-byte character is replaced whole; its trail byte replaces nothing.
    Editing wide("\xB0\xA1q");
    wide.buffer.SetOverwrite(true);
    // The lead byte already takes out both old bytes. If the trail byte overwrote too, q would be
    // lost.
    wide.Type("\xB5\xA5");
    EXPECT_EQ(wide.Texts(), Lines{"\xB5\xA5q"});
    wide.buffer.Undo();
    EXPECT_EQ(wide.Texts(), Lines{"\xB0\xA1q"});
}

TEST(TypingTest, EnterInOverwriteModeMovesToTheNextLine)
{
    Editing editing("abc\r\n  def");
    editing.buffer.SetOverwrite(true);
    editing.buffer.SetCaret({0, 1});
    editing.Type("\r");
    // The caret lands on the first word of the next line, column 2. Had it stood at column 2
    // already, it would go to column 0.
    EXPECT_EQ(editing.buffer.Caret(), (TextPosition{1, 2}));
    editing.Type("\r"); // on the last line: a line break at the line end
    EXPECT_EQ(editing.Texts(), (Lines{"abc", "  def", ""}));
    EXPECT_EQ(editing.buffer.Caret(), (TextPosition{2, 0}));
    // The first Enter only moved the caret and left no record.
    EXPECT_EQ(editing.UndoAll(), 1);
}

TEST(TypingTest, TypingOverASelectionReplacesIt)
{
    Editing editing("hello world");
    editing.buffer.SetSelection({0, 0}, {0, 5});
    editing.Type("\xB0\xA1");
    EXPECT_EQ(editing.Texts(), Lines{"\xB0\xA1 world"});
    // The line is 8 bytes long here, so column 9 lies past its end; just the word world is
    // replaced.
    editing.buffer.SetSelection({0, 3}, {0, 9});
    editing.Type("!");
    EXPECT_EQ(editing.Texts(), Lines{"\xB0\xA1 !"});
    EXPECT_EQ(editing.UndoAll(), 2);
    EXPECT_EQ(editing.Texts(), Lines{"hello world"});

    // A lead byte whose trail never comes has already recorded the removal.
    Editing lone("abc");
    lone.buffer.SetSelection({0, 0}, {0, 3});
    lone.Type("\xB0");
    lone.buffer.SetCaret({0, 0});
    // The record holds the lone byte and abc, so undo takes one byte away and puts three back.
    lone.buffer.Undo();
    EXPECT_EQ(lone.Texts(), Lines{"abc"});
}

TEST(TypingTest, BackspaceAndDelete)
{
    struct Case {
        std::string before;
        TextPosition caret;
        bool backspace;
        bool word;
        Lines after;
        TextPosition caretAfter;
    };
    // At the document's start Backspace returns before it records anything, as Delete does at its
    // end; those cases have no step to undo.
    const Case cases[] = {
        {"abc", {0, 2}, true, false, {"ac"}, {0, 1}},
        {"ab\r\ncd", {1, 0}, true, false, {"abcd"}, {0, 2}},
        {"ab", {0, 0}, true, false, {"ab"}, {0, 0}},
        {"a\xB0\xA1", {0, 3}, true, false, {"a"}, {0, 1}},
        {"mov a, b", {0, 8}, true, true, {"mov a, "}, {0, 7}},
        {"mov a, b", {0, 4}, true, true, {"a, b"}, {0, 0}},
        {"abc", {0, 1}, false, false, {"ac"}, {0, 1}},
        {"ab\r\ncd", {0, 2}, false, false, {"abcd"}, {0, 2}},
        {"ab", {0, 2}, false, false, {"ab"}, {0, 2}},
        {"mov a, b", {0, 0}, false, true, {"a, b"}, {0, 0}},
    };
    for (const Case& c : cases) {
        Editing editing(c.before);
        editing.buffer.SetCaret(c.caret);
        c.backspace ? editing.buffer.Backspace(c.word) : editing.buffer.Delete(c.word);
        EXPECT_EQ(editing.Texts(), c.after) << c.before;
        EXPECT_EQ(editing.buffer.Caret(), c.caretAfter) << c.before;
        editing.UndoAll();
        // A second fixture opens the same text, which gives the expected lines without splitting
        // them by hand.
        EXPECT_EQ(editing.Texts(), Editing(c.before).Texts()) << c.before;
    }
}

} // namespace
} // namespace editor::testing

#include "editing_fixture.h"

#include "editor/line_lexer.h"

#include <iterator>
#include <random>

namespace editor::testing {
namespace {

TEST(LinePrimitivesTest, InsertTextBreaksLinesAtCrLfLfAndCr)
{
    struct Case {
        std::string before;
        TextPosition caret;
        std::string text;
        Lines after;
        TextPosition caretAfter;
    };
    const Case cases[] = {
        {"abc", {0, 1}, "XY", {"aXYbc"}, {0, 3}},
        {"abc", {0, 1}, "1\r\n2\r3", {"a1", "2", "3bc"}, {2, 1}},
        {"abc\r\nz", {0, 0}, "1\r\n2", {"1", "2abc", "z"}, {1, 1}},
        {"abc", {0, 3}, "\r\n", {"abc", ""}, {1, 0}},
        {"abc", {0, 1}, "x\ny", {"ax", "ybc"}, {1, 1}},     // text from Linux programs
        {"abc", {0, 1}, "1\n2\n3\n", {"a1", "2", "3", "bc"}, {3, 0}},
        {"abc", {0, 1}, "1\n\r2", {"a1", "", "2bc"}, {2, 1}}, // LF then CR: two breaks
        {"", {0, 0}, "a\r\nb\r\n", {"a", "b"}, {1, 1}},    // no empty line left in an empty document
        {"", {0, 0}, "a\r\nb", {"a", "b"}, {1, 1}},
        {"q", {0, 0}, "a\r\n", {"a", "q"}, {1, 0}},
    };
    for (const Case& c : cases) {
        for (int blockLines = 1; blockLines <= 4; ++blockLines) {
            SCOPED_TRACE(c.text + " at block size " + std::to_string(blockLines));
            Editing editing(c.before, blockLines);
            editing.buffer.SetCaret(c.caret);
            editing.buffer.InsertText(c.text);
            EXPECT_EQ(editing.Texts(), c.after);
            EXPECT_EQ(editing.buffer.Caret(), c.caretAfter);
        }
    }
}

TEST(LinePrimitivesTest, DeleteTextRemovesWhatTheTextCoversAndNoMore)
{
    struct Case {
        std::string before;
        TextPosition caret;
        std::string text;
        Lines after;
    };
    const Case cases[] = {
        {"abcdef", {0, 1}, "bcd", {"aef"}},
        {"abc\r\ndef\r\nghi", {0, 1}, "bc\r\ndef\r\ng", {"ahi"}},
        {"abc\r\ndef", {0, 0}, "abc\r\n", {"def"}},
        {"abc", {0, 2}, "cdefgh", {"ab"}},                 // clamped at the line end
        {"ab\r\ncd", {1, 1}, "d\r\nmore\r\nlines", {"ab", "c"}}, // clamped at the document end
        {"a\r\nb", {0, 0}, "a\r\nb\r\n", {""}},
    };
    for (const Case& c : cases) {
        for (int blockLines = 1; blockLines <= 4; ++blockLines) {
            Editing editing(c.before, blockLines);
            editing.buffer.SetCaret(c.caret);
            editing.buffer.DeleteText(c.text);
            EXPECT_EQ(editing.Texts(), c.after) << c.text << " at block size " << blockLines;
            EXPECT_EQ(editing.buffer.Caret(), c.caret);
        }
    }
}

TEST(LinePrimitivesTest, SelectionTextInCharacterAndLineMode)
{
    Editing editing("one\r\ntwo\r\nthree");
    editing.buffer.SetSelection({2, 2}, {0, 1});
    EXPECT_EQ(editing.buffer.SelectedText(), "ne\r\ntwo\r\nth");
    editing.buffer.SetSelection({0, 2}, {1, 1}, true);
    EXPECT_EQ(editing.buffer.SelectedText(), "one\r\ntwo\r\n");
    editing.buffer.SetSelection({2, 1}, {2, 1}, true); // the last line has no break after it
    EXPECT_EQ(editing.buffer.SelectedText(), "three");

    editing.buffer.SetSelection({1, 1}, {1, 1});
    EXPECT_FALSE(editing.buffer.HasSelection());
    EXPECT_FALSE(editing.buffer.GetSelectionText(true));

    editing.buffer.SetSelection({0, 1}, {1, 0}, true);
    EXPECT_EQ(editing.buffer.GetSelectionText(true), "one\r\ntwo\r\n");
    EXPECT_EQ(editing.Texts(), Lines{"three"});
    EXPECT_EQ(editing.buffer.Caret(), (TextPosition{0, 0}));
    EXPECT_FALSE(editing.buffer.HasSelection());
}

TEST(LinePrimitivesTest, CharactersOfTwoBytesStayWhole)
{
    Editing editing("a\xB0\xA1z");
    editing.buffer.SetCaret({0, 2}); // the trail byte: the caret goes to the character's start
    EXPECT_EQ(editing.buffer.Caret(), (TextPosition{0, 1}));
    EXPECT_EQ(editing.buffer.DeleteChars(0), "\xB0\xA1");
    EXPECT_EQ(editing.Texts(), Lines{"az"});
    EXPECT_EQ(editing.buffer.InsertChars("\xB5\xA5", false), "");
    editing.buffer.SetCaret({0, 1});
    EXPECT_EQ(editing.buffer.InsertChars("q", true), "\xB5\xA5");
    EXPECT_EQ(editing.Texts(), Lines{"aqz"});
}

// In a UTF-8 file the caret, Delete and Backspace take whole characters,
// and typing puts in whole characters.
TEST(LinePrimitivesTest, Utf8CharactersStayWhole)
{
    Editing editing("; gr\xC3\xBC\xC3\x9F" "e\r\n\xE4\xB8\xADx");
    ASSERT_EQ(editing.document.Encoding(), TextEncoding::Utf8);
    editing.buffer.SetCaret({0, 5}); // inside "ü"
    EXPECT_EQ(editing.buffer.Caret(), (TextPosition{0, 4}));
    editing.buffer.SetCaret({0, 6}); // after "ü"
    editing.buffer.Backspace(false);
    EXPECT_EQ(editing.Texts(), (Lines{"; gr\xC3\x9F" "e", "\xE4\xB8\xADx"}));
    editing.buffer.Delete(false);
    EXPECT_EQ(editing.Texts(), (Lines{"; gre", "\xE4\xB8\xADx"}));
    editing.buffer.SetCaret({1, 0});
    editing.buffer.Delete(false);
    EXPECT_EQ(editing.Texts(), (Lines{"; gre", "x"}));
    for (char c : std::string("\xC3\xA4\xF0\x9F\x98\x80"))
        editing.buffer.TypeChar(static_cast<unsigned char>(c));
    EXPECT_EQ(editing.Texts(), (Lines{"; gre", "\xC3\xA4\xF0\x9F\x98\x80x"}));
    editing.buffer.Backspace(false);
    EXPECT_EQ(editing.Texts(), (Lines{"; gre", "\xC3\xA4x"}));
    editing.buffer.Undo();
    EXPECT_EQ(editing.Texts(), (Lines{"; gre", "\xC3\xA4\xF0\x9F\x98\x80x"}));
}

// Edits made through one buffer move the caret of another on the same document.
TEST(LinePrimitivesTest, OtherViewsCaretFollowsTheText)
{
    Editing editing("first\r\nsecond");
    EditBuffer other(editing.document);
    other.SetCaret({1, 3});
    editing.buffer.SetCaret({0, 0});
    editing.buffer.InsertText("new\r\n");
    EXPECT_EQ(other.Caret(), (TextPosition{2, 3}));
    editing.buffer.SetCaret({2, 0});
    editing.buffer.DeleteText("sec");
    EXPECT_EQ(other.Caret(), (TextPosition{2, 0}));
}

TEST(LinePrimitivesTest, EditsKeepTheLexerStateOfFollowingLines)
{
    Editing editing("a\r\nb\r\nc */ d\r\ne");
    editing.buffer.SetCaret({0, 1});
    editing.buffer.InsertText(" /*");
    EXPECT_EQ(editing.document.Line(2).flags & kLexerStateMask, kLineInComment);
    EXPECT_EQ(editing.document.Line(3).flags & kLexerStateMask, 0u);
    editing.buffer.SetCaret({0, 1});
    editing.buffer.DeleteText(" /*");
    EXPECT_EQ(editing.document.Line(2).flags & kLexerStateMask, 0u);
}

// Edits at random places, with the lines read at random between them as a
// view reads what it shows: every line read gives the state a lexing of the
// whole text from the top gives, though the document lexes only on demand
// and takes the state after a long line from the marks along it.
TEST(LinePrimitivesTest, LinesReadAfterEditsCarryTheStateOfTheTextAbove)
{
    std::string shortLines;
    for (int i = 0; i < 200; ++i)
        shortLines += "l" + std::to_string(i) + (i % 7 == 0 ? " /* c" : i % 11 == 0 ? " */ \"s" : " x") + "\r\n";
    std::string longLines;
    for (int i = 0; i < 12; ++i) {
        longLines += "l" + std::to_string(i) + (i % 3 == 0 ? " /* c" : " x");
        for (int j = 0; i % 2 == 1 && j < 20000; ++j) // lines of about 90 KB
            longLines += j % 5 == 0 ? " /* c */ " : j % 7 == 0 ? " \"s\" " : " ab";
        longLines += "\r\n";
    }
    std::string emptyLines; // Backspace joins empty lines, which goes another way
    for (int i = 0; i < 300; ++i)
        emptyLines += i % 3 ? "\r\n" : i % 4 ? "x\r\n" : "/* c\r\n";
    const std::string pieces[] = {"/*", "*/", "\"", "\r", "a", ";", "//"};
    struct Case {
        const std::string& text;
        int steps;
    };
    for (const Case& c : {Case{shortLines, 3000}, Case{longLines, 400}, Case{emptyLines, 3000}}) {
        Editing editing(c.text, 4);
        std::mt19937 random(63);
        for (int step = 0; step < c.steps; ++step) {
            const int line = static_cast<int>(random() % static_cast<unsigned>(editing.document.LineCount()));
            const int length = static_cast<int>(editing.document.LineText(line).size());
            const bool lineStart = random() % 8 == 0; // Backspace there joins two lines
            editing.buffer.SetCaret({line, lineStart ? 0 : static_cast<int>(random() % static_cast<unsigned>(length + 1))});
            if (random() % 4 == 0)
                editing.buffer.Backspace(false);
            else
                editing.Type(pieces[random() % std::size(pieces)]);
            const int read = static_cast<int>(random() % static_cast<unsigned>(editing.document.LineCount()));
            uint32_t state = 0;
            for (int i = 0; i < read; ++i)
                state = LexerStateAfter(editing.document.LineText(i), state, TextEncoding::CodePage936);
            ASSERT_EQ(editing.document.Line(read).flags & kLexerStateMask, state) << "step " << step << ", line " << read;
        }
    }
}

} // namespace
} // namespace editor::testing

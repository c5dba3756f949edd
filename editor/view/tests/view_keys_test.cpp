/*
 * Sends key presses to an editor view and checks the caret, selection, scroll position and text
 * that result. Movement cases run through Walk, which places the caret once and records it after
 * each step; the other tests press keys singly and read back the view, its buffer or the
 * environment. Positions are {line, column} from zero, and columns are screen cells, so a tab or a
 * double-byte character spans several. Within a test the presses build on one another, so their
 * order matters.
 */
#include "view_fixture.h"

#include "editor/view_command_ids.h"

namespace editor::testing {
namespace {

// Both modifiers default to false, so {ViewKey::Left} is a plain press. A Ctrl step must spell out
// the shift value before it.
struct KeyStep {
    ViewKey key;
    bool shift = false;
    bool ctrl = false;
};

// Each step's caret after it.
std::vector<CellPosition> Walk(Viewing& viewing, CellPosition start, const std::vector<KeyStep>& steps)
{
    // The caret is placed once, before the loop. Placing it again between steps would hide what
    // one key leaves for the next, such as the sticky column.
    viewing.view.PlaceCaret(start);
    std::vector<CellPosition> carets;
    for (const KeyStep& step : steps) {
        viewing.Key(step.key, step.shift, step.ctrl);
        carets.push_back(viewing.Caret());
    }
    return carets;
}

TEST(ViewKeysTest, NavigationKeysMoveTheCaret)
{
    struct Case {
        const char* name;
        std::string text;
        CellPosition start;
        std::vector<KeyStep> steps;
        std::vector<CellPosition> carets;
    };
    const KeyStep home{ViewKey::Home};
    const KeyStep ctrlRight{ViewKey::Right, false, true};
    const KeyStep ctrlLeft{ViewKey::Left, false, true};
    // In "mov  a,#5" the word stops are 0, 5, 6, 7 and the line end 9: the comma is a word of its
    // own, while "#5" is one word. Home goes to the first non-blank at column 4, then to 0, then
    // back to 4. In the tab case column 5 falls inside a tab covering cells 0 to 7, so the caret
    // takes the tab's start.
    const Case cases[] = {
        {"Home toggles", "    mov a", {0, 6}, {home, home, home}, {{0, 4}, {0, 0}, {0, 4}}},
        {"Ctrl+Right", "mov  a,#5", {0, 0}, {ctrlRight, ctrlRight, ctrlRight, ctrlRight}, {{0, 5}, {0, 6}, {0, 7}, {0, 9}}},
        {"Ctrl+Left", "mov  a,#5", {0, 9}, {ctrlLeft, ctrlLeft, ctrlLeft, ctrlLeft}, {{0, 7}, {0, 6}, {0, 5}, {0, 0}}},
        {"Left and Right cross lines", "ab\r\n  cd", {1, 0}, {{ViewKey::Left}, {ViewKey::Right}, {ViewKey::Left}, ctrlRight},
         {{0, 2}, {1, 0}, {0, 2}, {1, 2}}},
        {"a tab is one step", "\tx", {0, 0}, {{ViewKey::Right}, {ViewKey::Right}, {ViewKey::Left}}, {{0, 8}, {0, 9}, {0, 8}}},
        {"a double-byte character is one step", "\xD6\xD0x", {0, 0}, {{ViewKey::Right}, {ViewKey::Right}}, {{0, 2}, {0, 3}}},
        {"the sticky column survives a short line", "abcdef\r\nab\r\nabcdef", {0, 5},
         {{ViewKey::Down}, {ViewKey::Down}, {ViewKey::Up}, {ViewKey::Up}}, {{1, 2}, {2, 5}, {1, 2}, {0, 5}}},
        {"the sticky column stops inside a tab", "abcdef\r\n\tx", {0, 5}, {{ViewKey::Down}}, {{1, 0}}},
        {"End and Ctrl+End, Ctrl+Home", "abc\r\nde", {0, 1}, {{ViewKey::End}, {ViewKey::End, false, true}, {ViewKey::Home, false, true}},
         {{0, 3}, {1, 2}, {0, 0}}},
        {"no move past the ends", "ab", {0, 0}, {{ViewKey::Left}, {ViewKey::Up}, {ViewKey::End}, {ViewKey::Right}, {ViewKey::Down}},
         {{0, 0}, {0, 0}, {0, 2}, {0, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        // A fresh view per case keeps the selection, scroll position and sticky column of one case
        // out of the next.
        Viewing viewing(c.text);
        EXPECT_EQ(Walk(viewing, c.start, c.steps), c.carets) << c.name;
    }
}

TEST(ViewKeysTest, PageDownStopsOnTheLastLine)
{
    Viewing viewing(JoinLines(25), 10);
    const KeyStep pageDown{ViewKey::PageDown};
    // A page is one line less than the ten rows, so the caret goes 0, 9, 18; the next step would
    // reach 27 and is held at the last line, 24. Column 3 is kept throughout.
    EXPECT_EQ(Walk(viewing, {0, 3}, {pageDown, pageDown, pageDown, pageDown}),
              (std::vector<CellPosition>{{9, 3}, {18, 3}, {24, 3}, {24, 3}}));
    // The last line may stand on the top row with nothing below it, and paging up from there moves
    // both the caret and the first line by 9, to 15.
    EXPECT_EQ(viewing.view.FirstLine(), 24);
    const KeyStep pageUp{ViewKey::PageUp};
    EXPECT_EQ(Walk(viewing, {24, 3}, {pageUp}), (std::vector<CellPosition>{{15, 3}}));
    EXPECT_EQ(viewing.view.FirstLine(), 15);
    // With Ctrl held, PageUp leaves the caret on its line.
    EXPECT_EQ(Walk(viewing, {15, 3}, {{ViewKey::PageUp, false, true}}), (std::vector<CellPosition>{{15, 3}}));
}

TEST(ViewKeysTest, CtrlUpAndDownScrollAndTakeTheCaretAlongAtTheEdge)
{
    Viewing viewing(JoinLines(50), 10);
    viewing.view.VScroll(kSetPosition, 20);
    viewing.view.PlaceCaret({20, 0}); // on the top row
    viewing.Key(ViewKey::Down, false, true);
    EXPECT_EQ(viewing.view.FirstLine(), 21);
    EXPECT_EQ(viewing.Caret(), (CellPosition{21, 0}));
    viewing.view.PlaceCaret({30, 0}); // on the last full row
    viewing.Key(ViewKey::Up, false, true);
    EXPECT_EQ(viewing.view.FirstLine(), 20);
    EXPECT_EQ(viewing.Caret(), (CellPosition{29, 0}));
    viewing.Key(ViewKey::Up, false, true); // the caret stays where it is seen
    EXPECT_EQ(viewing.Caret(), (CellPosition{28, 0}));
    EXPECT_EQ(viewing.view.FirstLine(), 19);
}

TEST(ViewKeysTest, ShiftExtendsTheSelectionAndOtherMovesClearIt)
{
    Viewing viewing("hello world\r\nsecond");
    viewing.view.PlaceCaret({0, 2});
    viewing.Key(ViewKey::Right, true);
    viewing.Key(ViewKey::Down, true);
    // The anchor is {0, 2} and the caret has gone to {0, 3} and then {1, 3}, so the selection
    // spans the line break.
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "llo world\r\nsec");
    viewing.Key(ViewKey::Up, true);
    viewing.Key(ViewKey::Left, true);
    EXPECT_FALSE(viewing.view.Buffer().HasSelection()); // back at the anchor
    // The anchor outlives the empty selection: End extends from column 2 again, not from a new
    // starting point.
    viewing.Key(ViewKey::End, true);
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "llo world");
    viewing.Key(ViewKey::Left);
    EXPECT_FALSE(viewing.view.Buffer().HasSelection());

    // A line selection extends by whole lines.
    viewing.view.SelectAll();
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "hello world\r\nsecond");
    viewing.Key(ViewKey::Down, true);
    EXPECT_TRUE(viewing.view.Buffer().LineMode());
    EXPECT_EQ(viewing.view.Buffer().SelectedText(), "second");
}

TEST(ViewKeysTest, CtrlKeysLeadToCommands)
{
    struct Case {
        KeyPress press;
        KeyOutcome outcome;
    };
    auto ctrl = [](char letter) { return KeyPress{ViewKey::Letter, letter, false, true}; };
    // An empty outcome means the view does not handle the key. Adding Shift to Ctrl+Z is enough
    // for that, Ctrl+F4 asks for the window to be closed without naming a command, and
    // Shift+Backspace is handled with no command at all.
    const Case cases[] = {
        {ctrl('A'), {true, ID_EDIT_SELECT_ALL}},
        {ctrl('C'), {true, ID_EDIT_COPY}},
        {ctrl('F'), {true, ID_EDIT_FIND}},
        {ctrl('H'), {true, ID_EDIT_REPLACE}},
        {ctrl('V'), {true, ID_EDIT_PASTE}},
        {ctrl('X'), {true, ID_EDIT_CUT}},
        {ctrl('Y'), {true, ID_EDIT_REDO}},
        {ctrl('Z'), {true, ID_EDIT_UNDO}},
        {ctrl('S'), {}}, // left to the frame
        {{ViewKey::Letter, 'Z', true, true}, {}},
        {{ViewKey::Tab, 0, false, true}, {true, ID_NEXT_WINDOW}},
        {{ViewKey::F6, 0, false, true}, {true, ID_NEXT_WINDOW}},
        {{ViewKey::F4, 0, false, true}, {true, 0, true}},
        {{ViewKey::Insert, 0, false, true}, {true, ID_EDIT_COPY}},
        {{ViewKey::Insert, 0, true, false}, {true, ID_EDIT_PASTE}},
        {{ViewKey::Delete, 0, true, false}, {true, ID_EDIT_CUT}},
        {{ViewKey::Backspace, 0, true, false}, {true}},
        {{ViewKey::Swallowed}, {true}},
        {{ViewKey::Other}, {}},
    };
    for (const Case& c : cases) {
        Viewing viewing("text");
        // TakesKey is asked before the press and must agree with what KeyDown then reports as
        // handled.
        EXPECT_EQ(viewing.view.TakesKey(c.press), c.outcome.handled) << int(c.press.key) << c.press.letter;
        const KeyOutcome outcome = viewing.view.KeyDown(c.press);
        EXPECT_EQ(outcome.handled, c.outcome.handled) << int(c.press.key) << c.press.letter;
        EXPECT_EQ(outcome.command, c.outcome.command) << int(c.press.key) << c.press.letter;
        EXPECT_EQ(outcome.closeWindow, c.outcome.closeWindow) << int(c.press.key) << c.press.letter;
        // The press reports a command ID in its outcome and leaves the text as it was.
        EXPECT_EQ(viewing.Texts(), Lines{"text"});
    }
}

TEST(ViewKeysTest, EditingKeysNeedAnEditableView)
{
    Viewing viewing("abc");
    viewing.view.PlaceCaret({0, 1});
    // From column 1 Delete removes the "b" and Backspace the "a", which leaves the caret in front
    // of "c".
    viewing.Key(ViewKey::Delete);
    viewing.Key(ViewKey::Backspace);
    EXPECT_EQ(viewing.Texts(), Lines{"c"});
    viewing.Key(ViewKey::Insert);
    // The overwrite state is kept in the environment, not read from the view.
    EXPECT_TRUE(viewing.environment.overwrite);
    viewing.view.TypeBytes("xy");
    // In overwrite mode "x" replaces "c" and "y" is appended at the line end; inserting would have
    // given "xyc".
    EXPECT_EQ(viewing.Texts(), Lines{"xy"});

    viewing.view.SetEditable(false);
    // A read-only view reports editing keys as not handled, and typed bytes leave its text
    // unchanged.
    EXPECT_FALSE(viewing.view.KeyDown({ViewKey::Backspace}).handled);
    EXPECT_FALSE(viewing.view.KeyDown({ViewKey::Insert}).handled);
    viewing.view.TypeBytes("z");
    EXPECT_EQ(viewing.Texts(), Lines{"xy"});
}

TEST(ViewKeysTest, ShiftTabGoesBackToThePreviousTabStop)
{
    Viewing viewing("abcdefghijklmnop\r\n\t\tx");
    struct Case {
        CellPosition from;
        CellPosition to;
    };
    // Stops are 8 columns apart: 11 goes back to 8, and from a stop the caret goes to the one
    // before, 8 to 0. Column 0 stays put. On the second line the two tabs end at 16, where the "x"
    // begins.
    for (const Case& c : {Case{{0, 11}, {0, 8}}, Case{{0, 8}, {0, 0}}, Case{{0, 0}, {0, 0}}, Case{{1, 17}, {1, 16}}}) {
        viewing.view.PlaceCaret(c.from);
        viewing.view.BackTab();
        EXPECT_EQ(viewing.Caret(), c.to) << c.from;
    }
    // BackTab moves the caret without removing any tabs or characters.
    EXPECT_EQ(viewing.Texts(), (Lines{"abcdefghijklmnop", "\t\tx"}));
}

} // namespace
} // namespace editor::testing

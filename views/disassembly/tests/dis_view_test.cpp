/*
 * Drives a DisView over a fake program and checks its scrolling, cursor, caret, icons, painted
 * texts and stored layout without opening a window. Most tests build a program, wrap it in Shown,
 * which sizes the view and attaches the listing, and then send requests and read the state back.
 * The view keeps reading the program it was given, so a test can change the program counter or the
 * success flag afterwards and see the effect. The program must therefore outlive the view.
 */
#include "disassembly/dis_view.h"
#include "fake_program.h"

#include "bars/layout_archive.h"
#include "editor/margin_icons.h"
#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

namespace views {
namespace {

using testing::FakeProgram;

constexpr TextCellMetrics kCell{8, 16};
constexpr int kPageRows = 20;

// `count` one-word instructions, each on its own line of a file that does
// not open: a header and `count` listing lines.
FakeProgram Instructions(std::uint32_t count)
{
    FakeProgram program;
    program.files = {{"a.asm", std::nullopt}};
    for (std::uint32_t address = 0; address < count; ++address)
        program.Put(address, 0, address + 1, assembler::kMarkStatementStart);
    return program;
}

// A view of 80 columns and 20 rows with its listing attached. The size is set first because
// attaching already scrolls to the program counter.
struct Shown {
    explicit Shown(const FakeProgram& program) : view(kCell, program)
    {
        view.Resize(80 * kCell.charWidth, kPageRows * kCell.lineHeight);
        view.AttachListing();
    }
    std::vector<std::string> Texts() const
    {
        // Draws into a fresh list on each call, so the texts are those of the present state, top
        // row first.
        DisplayList list;
        view.Draw(list);
        std::vector<std::string> texts;
        for (const DisplayText& text : list.Texts())
            texts.push_back(text.text);
        return texts;
    }
    DisView view;
};

TEST(DisViewTest, ALongListingScrollsInUnitsOfSeveralLinesAndTheThumbsEndShowsTheLastPage)
{
    // With the header this makes 70000 lines.
    const FakeProgram program = Instructions(69999);
    Shown shown(program);
    DisView& view = shown.view;
    ASSERT_EQ(view.LineCount(), 70000);
    EXPECT_EQ(view.ScrollScale(), 3);
    const ScrollBarState bar = view.VerticalBar();
    view.VScroll(ScrollRequest::Thumb, bar.HighestPosition());
    EXPECT_EQ(view.TopLine(), 70000 - kPageRows);
    EXPECT_EQ(view.VerticalBar().position, bar.HighestPosition());
    EXPECT_EQ(shown.Texts().back(), "0001116E   0000           UnKnow"); // the last address, 69998
    view.VScroll(ScrollRequest::Thumb, 1000);
    // Away from the end the position is simply multiplied: 1000 * 3.
    EXPECT_EQ(view.TopLine(), 3000);
    EXPECT_EQ(view.VerticalBar().position, 1000);
}

TEST(DisViewTest, AListingShorterThanThePageDoesNotScroll)
{
    // Six lines with the header, on a page of 20.
    const FakeProgram program = Instructions(5);
    Shown shown(program);
    DisView& view = shown.view;
    for (ScrollRequest request : {ScrollRequest::LineDown, ScrollRequest::PageDown, ScrollRequest::Bottom})
        view.VScroll(request);
    view.VScroll(ScrollRequest::Thumb, 3);
    view.OnNavKey(kVkNext, false);
    EXPECT_EQ(view.TopLine(), 0);
    EXPECT_EQ(view.CurLine(), 5);
    EXPECT_FALSE(view.VerticalBar().Scrolls());
}

TEST(DisViewTest, AttachingScrollsToTheProgramCounterWithItsArrowAndTheBreakpointGlyphs)
{
    FakeProgram program;
    program.files = {{"a.asm", FakeProgram::Lines(200)}};
    for (std::uint32_t address = 0; address < 100; ++address)
        program.Put(address, 0, 2 * address + 1, assembler::kMarkStatementStart);
    program.pc = 60;
    program.glyphs[{0, 124}] = editor::kIconBreakpoint;
    Shown shown(program);
    DisView& view = shown.view;
    // Header, then per address two source lines and the instruction.
    const int pcLine = 1 + 60 * 3 + 1;
    EXPECT_EQ(view.CurLine(), pcLine);
    EXPECT_EQ(view.TopLine(), pcLine - 1);
    EXPECT_EQ(shown.Texts().at(1), "0000003C   0000           UnKnow");
    // Positions are pixels from the top of the page: the arrow is on row 1, the instruction
    // itself, and the breakpoint on row 5, the source line.
    EXPECT_EQ(view.Icons(), (std::vector<ListingIcon>{{kCell.lineHeight, editor::kIconProgramCounter},
                                                      {5 * kCell.lineHeight, editor::kIconBreakpoint}}));
    // A program counter on the page moves only the cursor.
    program.pc = 62;
    view.ScrollToProgramCounter();
    // Two addresses further is six lines, which is row 7 of the page, so the top need not move.
    EXPECT_EQ(view.CurLine(), pcLine + 6);
    EXPECT_EQ(view.TopLine(), pcLine - 1);
    // Past every instruction: the first line.
    program.pc = 500;
    view.ScrollToProgramCounter();
    EXPECT_EQ(view.CurLine(), 0);
    EXPECT_EQ(view.TopLine(), 0);
}

TEST(DisViewTest, KeysMoveTheCursorAndScrollTheListing)
{
    const FakeProgram program = Instructions(100);
    Shown shown(program);
    DisView& view = shown.view; // cursor on line 1, top 0
    // Steps build on each other: each row starts from the state the row before it left, so their
    // order matters.
    struct Step {
        int key;
        bool ctrl;
        int line, top, column, offset;
    };
    // A page key moves by 19 of the 20 rows, keeping one row in common between pages.
    const int step = kPageRows - 1;
    const Step steps[] = {
        {kVkNext, false, 1 + step, step, 0, 0},
        {kVkNext, false, 1 + 2 * step, 2 * step, 0, 0},
        {kVkPrior, false, 1 + step, step, 0, 0},
        {kVkEnd, true, 100, 100 - kPageRows + 1, DisView::kLineWidth, DisView::kLineWidth - 80},
        {kVkLeft, false, 100, 81, DisView::kLineWidth - 1, DisView::kLineWidth - 80},
        {kVkHome, false, 100, 81, 0, 0},
        {kVkDown, false, 100, 81, 0, 0},
        {kVkHome, true, 0, 0, 0, 0},
        {kVkUp, false, 0, 0, 0, 0},
        {kVkRight, false, 0, 0, 1, 0},
    };
    for (const Step& s : steps) {
        view.OnNavKey(s.key, s.ctrl);
        EXPECT_EQ(view.CurLine(), s.line) << s.key;
        EXPECT_EQ(view.TopLine(), s.top) << s.key;
        EXPECT_EQ(view.CursorColumn(), s.column) << s.key;
        EXPECT_EQ(view.HorizontalOffset(), s.offset) << s.key;
    }
}

TEST(DisViewTest, AClickPlacesTheCursorAndTheCaretFollowsTheFocus)
{
    const FakeProgram program = Instructions(10);
    Shown shown(program);
    DisView& view = shown.view;
    // The extra 2 and 1 pixels place the click inside a cell and check that positions round down
    // to column 3, row 4.
    view.Click(view.MarginWidth() + 3 * kCell.charWidth + 2, 4 * kCell.lineHeight + 1);
    EXPECT_EQ(view.CurLine(), 4);
    EXPECT_EQ(view.CursorColumn(), 3);
    // Without the focus there is no caret, although the cursor has been placed.
    EXPECT_EQ(view.Caret(), std::nullopt);
    view.FocusChanged(true);
    EXPECT_EQ(view.Caret(), (CaretRect{view.MarginWidth() + 3 * kCell.charWidth, 4 * kCell.lineHeight,
                                       Text_View::kCaretWidth, kCell.lineHeight}));
    view.Click(2, 0); // in the margin: the first column, on the file header
    EXPECT_EQ(view.CursorColumn(), 0);
    EXPECT_EQ(view.SourceAtCursor(), std::nullopt);
    view.Click(2, kCell.lineHeight);
    // Row 1 is the first instruction, so the cursor yields the record of address 0.
    EXPECT_EQ(view.SourceAtCursor(), program.RecordAt(0));
}

TEST(DisViewTest, TheListingIsPaintedFromTheHorizontalOffsetOnlyAfterASuccessfulBuild)
{
    FakeProgram program = Instructions(2);
    Shown shown(program);
    EXPECT_EQ(shown.Texts(), (std::vector<std::string>{"--- a.asm ---", "00000000   0000           UnKnow",
                                                       "00000001   0000           UnKnow"}));
    shown.view.HScroll(ScrollRequest::Thumb, 11);
    // Offset 11 cuts the eight address digits and three spaces. Of the 13 characters of the header
    // only the last two remain.
    EXPECT_EQ(shown.Texts(), (std::vector<std::string>{"--", "0000           UnKnow", "0000           UnKnow"}));
    shown.view.ToggleCodeWords();
    // With the words hidden, five spaces follow the address, so two of them are left after the
    // cut.
    EXPECT_EQ(shown.Texts(), (std::vector<std::string>{"--", "  UnKnow", "  UnKnow"}));
    // The listing stays attached; the flag alone makes painting and icons come out empty.
    program.succeeded = false;
    EXPECT_TRUE(shown.Texts().empty());
    EXPECT_TRUE(shown.view.Icons().empty());
}

TEST(DisViewTest, TheLayoutKeepsTheCodeWordsModeOnlyWhileDebugging)
{
    const FakeProgram program = Instructions(1);
    DisView view(kCell, program);
    // An archive made empty is written to, while one made from bytes further down is read from.
    LayoutArchive debugging;
    view.ExchangeLayout(debugging, true);
    // The mode takes four bytes, lowest first.
    EXPECT_EQ(debugging.Bytes(), (std::vector<std::uint8_t>{2, 0, 0, 0}));
    LayoutArchive editing;
    view.ExchangeLayout(editing, false);
    EXPECT_TRUE(editing.Bytes().empty());
    // Zero loads as 0 and the other stored values as 2. The 5 comes right after the 0, so its
    // result cannot be left over from the load before.
    for (const auto& [stored, loaded] : std::vector<std::pair<std::uint8_t, int>>{{0, 0}, {5, 2}, {2, 2}, {1, 2}}) {
        LayoutArchive archive({stored, 0, 0, 0});
        EXPECT_TRUE(view.ExchangeLayout(archive, true));
        EXPECT_EQ(view.CodeWordsMode(), loaded) << int{stored};
    }
    // Two bytes are too few for the four-byte mode.
    LayoutArchive cut(std::vector<std::uint8_t>{2, 0});
    EXPECT_FALSE(view.ExchangeLayout(cut, true)) << "a cut archive says so";
}

} // namespace
} // namespace views

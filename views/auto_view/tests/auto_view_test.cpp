// The name/value view: its binding, what it paints, the splitter, the tree
// rows, the keys and its part of the bar layout.
#include "auto_view_fixture.h"

#include "bars/layout_archive.h"
#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace views {
namespace {

using testing::kClientWidth;
using testing::kRow;

// Drives the name/value view through the fixture: a test makes a view, fills its list, sends keys
// or mouse points, then reads back the view's state or what it paints. Drawn takes one fresh
// painting, and the other helpers reduce such a painting to the texts or slanted lines that a test
// compares. The fixture's lists, target and session are changed between drawings, so their effect
// shows only when the view is drawn again.
class AutoViewTest : public testing::NameValueFixture {
protected:
    DisplayList Drawn(const AutoView& view)
    {
        DisplayList list;
        view.Draw(list);
        return list;
    }
    // The texts shown, as "x,y:text".
    std::vector<std::string> Shown(const AutoView& view)
    {
        // The order of Texts() is kept, so a comparison with a whole vector checks the painting
        // order too.
        std::vector<std::string> shown;
        for (const DisplayText& text : Drawn(view).Texts())
            shown.push_back(std::to_string(text.x) + "," + std::to_string(text.y) + ":" + text.text);
        return shown;
    }
    bool Shows(const AutoView& view, const std::string& text)
    {
        const std::vector<DisplayText> texts = Drawn(view).Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const DisplayText& shown) { return shown.text == text; });
    }
    static std::vector<DisplayLine> Diagonals(const DisplayList& list)
    {
        std::vector<DisplayLine> lines;
        // The items are variants, so get_if passes over whatever is not a line. Both x and y must
        // differ between the ends, which leaves out horizontal and vertical strokes.
        for (const DisplayItem& item : list.Items()) {
            if (const auto* line = std::get_if<DisplayLine>(&item); line && line->x1 != line->x2 && line->y1 != line->y2)
                lines.push_back(*line);
        }
        return lines;
    }
};

TEST_F(AutoViewTest, EachKindBindsItsListAndColumns)
{
    struct Case {
        int kind;
        int bar;
        bool entryRow;
        bool itemFormats;
        int markWidth;
    };
    // Read the row for 8 as bar 5, an entry row, item formats and a mark width of 10. Kinds 12 and
    // 13 differ from it only in having no entry row.
    const Case cases[] = {
        {0, 4, false, false, 0}, {1, 4, false, false, 0}, {4, 3, true, false, 0}, {7, 3, true, false, 0},
        {8, 5, true, true, 10},  {12, 5, false, true, 10}, {13, 5, false, true, 10},
    };
    for (const Case& c : cases) {
        const AutoView& view = Make<AutoView>(c.kind);
        EXPECT_EQ(view.BarIndex(), c.bar) << c.kind;
        EXPECT_EQ(view.HasExtraLine(), c.entryRow) << c.kind;
        EXPECT_EQ(view.ItemFormats(), c.itemFormats) << c.kind;
        EXPECT_EQ(view.MarkWidth(), c.markWidth) << c.kind;
    }
    // Kind 6 reads watch list 2, so the one name put there is its one line after the refresh.
    lists.Watch(2).names = {"ONE"};
    lists.RefreshWatchLists();
    EXPECT_EQ(Make<AutoView>(6).LineCount(), 1);
}

TEST_F(AutoViewTest, RowsShowTheirNameAndValueUnderTheHeader)
{
    AutoView& view = Make();
    target.ram[testing::kOneAddress] = 5;
    Watch(view, {"ONE", "foo"});
    view.OnNavKey(kVkEnd, false);
    // The name starts right of its box place: 16 + 3 * 16 / 8.
    const std::vector<std::string> expected = {"0,0: Name", "118,0: Value", "22,17:ONE", "119,17: 0x5", "22,34:foo",
                                               "119,34: Error: symbol \"foo\" not found"};
    // Rows step by 17, giving y 0 for the header, then 17 and 34. The name column is 118 wide; the
    // header's Value starts there, and the row values one pixel further right at 119. The value
    // texts carry a leading blank.
    EXPECT_EQ(Shown(view), expected);

    // The session is looked at when drawing, so the same view goes blank without being made again.
    session = false;
    EXPECT_TRUE(Drawn(view).Items().empty()) << "no session, no picture";
}

TEST_F(AutoViewTest, ValuesFollowTheViewFormatAndTheirOwn)
{
    AutoView& view = Make();
    target.ram[testing::kOneAddress] = 0xA;
    Watch(view, {"ONE", "ARR"});
    // The format takes effect at the next drawing: the stored 0xA now reads 10, and no name has to
    // be entered again.
    view.SetViewFormat(kDecimalFormat);
    EXPECT_TRUE(Shows(view, " 10"));
    EXPECT_TRUE(Shows(view, " 0x000020")) << "an array shows its address in hexadecimal";
    view.SetViewFormat(kCharFormat);
    target.ram[testing::kOneAddress] = 0;
    EXPECT_TRUE(Shows(view, " ''")) << "a NUL ends the characters";
}

TEST_F(AutoViewTest, AChangedValueIsRedOffTheCursorRowAndTheCursorRowIsInverted)
{
    AutoView& view = Make();
    target.ram[testing::kOneAddress] = 5;
    target.changed[testing::kOneAddress] = true;
    // The same name twice gives two rows with one changed value, so the cursor is all that tells
    // them apart.
    Watch(view, {"ONE", "ONE"});
    view.OnNavKey(kVkHome, false);
    const DisplayList list = Drawn(view);
    std::vector<Colour> valueColours;
    for (const DisplayText& text : list.Texts()) {
        if (text.text == " 0x5")
            valueColours.push_back(text.colour);
    }
    // The colours come in row order: the cursor row's text is in the window colour, to stand out
    // on the WindowText fill, and the second row has the change colour.
    EXPECT_EQ(valueColours, (std::vector<Colour>{{Colour::Window}, kChangedColour}));
    const DisplayFill highlight{0, kRow - 1, kClientWidth, 17, {Colour::WindowText}};
    EXPECT_NE(std::find(list.Items().begin(), list.Items().end(), DisplayItem(highlight)), list.Items().end());

    view.FocusChanged(false);
    const DisplayList unfocused = Drawn(view);
    EXPECT_EQ(std::find(unfocused.Items().begin(), unfocused.Items().end(), DisplayItem(highlight)),
              unfocused.Items().end());
    // Without the highlight the cursor row's change is red too.
    for (const DisplayText& text : unfocused.Texts()) {
        if (text.text == " 0x5") {
            EXPECT_EQ(text.colour, kChangedColour);
        }
    }
}

TEST_F(AutoViewTest, TheSplitterStopsBeforeTheRightEdgeAndAtOneCharacter)
{
    AutoView& view = Make();
    // The splitter stands one pixel right of the name column, 118 + 1 = 119, and y 5 lies in the
    // header.
    view.Press(119, 5);
    ASSERT_TRUE(view.TrackingSplitter());
    view.Move(2000, 5, true);
    view.Release(2000, 5);
    EXPECT_EQ(view.NameWidth(), kClientWidth - 5);
    // The second drag has to start where the first one left the splitter. No Move comes in
    // between, so Release itself must take the last position; -40 is then held at 8, the width of
    // one character.
    view.Press(kClientWidth - 5, 5);
    view.Release(-40, 5);
    EXPECT_EQ(view.NameWidth(), 8);
    view.Press(200, 5);
    EXPECT_FALSE(view.TrackingSplitter()) << "away from the splitter the header does nothing";
}

TEST_F(AutoViewTest, AStructureExpandsOnItsBoxButNotBelowLevelFour)
{
    AutoView& view = Make();
    Watch(view, {"s"});
    view.OnNavKey(kVkHome, false);
    ClickRow(view, 0, 10);
    // The structure's own row and its two members make three lines.
    ASSERT_EQ(view.LineCount(), 3);
    EXPECT_EQ(view.Row(1)->level, 1);
    EXPECT_TRUE(Diagonals(Drawn(view)).empty());
    ClickRow(view, 0, 10);
    EXPECT_EQ(view.LineCount(), 1);

    // Deep enough, the box shows a cross and stays shut.
    view.Press(119, 5);
    // Dragging from 119 to 200 widens the name column to 199 before the deeper box is drawn.
    view.Release(200, 5);
    // The level is set by hand, which spares the test a real nesting of five structures.
    lists.Watch(0).items.front().level = 5;
    EXPECT_EQ(Diagonals(Drawn(view)).size(), 2u);
    // The box moves 16 pixels right per level: 10 at level 0, as clicked above, and 16 * 5 + 10 =
    // 90 at level 5.
    ClickRow(view, 0, 16 * 5 - 6 + 16);
    EXPECT_EQ(view.LineCount(), 1);
    EXPECT_FALSE(view.Row(0)->IsExpanded());
    EXPECT_FALSE(box) << "the click was the box's";
}

TEST_F(AutoViewTest, EndAndDownReachTheEntryRowHomeTheFirst)
{
    AutoView& view = Make();
    Watch(view, {"ONE", "A", "s"});
    EXPECT_TRUE(view.OnNavKey(kVkHome, false));
    EXPECT_EQ(view.CurLine(), 0);
    EXPECT_TRUE(view.OnNavKey(kVkEnd, false));
    // Three names take rows 0 to 2, so 3 is the entry row. Nothing lies below it, and Down there
    // reports false.
    EXPECT_EQ(view.CurLine(), 3);
    EXPECT_FALSE(view.OnNavKey(kVkDown, false));
    view.OnNavKey(kVkUp, false);
    EXPECT_EQ(view.CurLine(), 2);
    EXPECT_FALSE(Make<AutoView>(0).OnNavKey(kVkEnd, false)) << "an empty list without an entry row";
}

TEST_F(AutoViewTest, TheLayoutKeepsWidthAndFormatInTheDebuggingLayoutOnly)
{
    AutoView& view = Make();
    LayoutArchive stored;
    EXPECT_TRUE(view.ExchangeLayout(stored, true));
    // Two little-endian 32-bit words: the width 118, then the view format 0.
    EXPECT_EQ(stored.Bytes(), (std::vector<std::uint8_t>{118, 0, 0, 0, 0, 0, 0, 0}));
    LayoutArchive editing;
    // Storing nothing still counts as success, since false would stop the archiving.
    EXPECT_TRUE(view.ExchangeLayout(editing, false));
    EXPECT_TRUE(editing.Bytes().empty());

    struct Case {
        std::int32_t width, format;
        bool loads;
        int nameWidth;
    };
    // A width out of range is accepted and clamped, 1000 to kClientWidth - 5 and 2 to 8, but a
    // format of 4 or -1 fails the load. The nameWidth of a failing case is not compared.
    const Case cases[] = {{120, 1, true, 120}, {1000, 3, true, kClientWidth - 5}, {2, 0, true, 8},
                          {100, 4, false, 0},  {100, -1, false, 0}};
    for (const Case& c : cases) {
        LayoutArchive bytes;
        bytes.Write(c.width);
        bytes.Write(c.format);
        // An archive works in one direction only, so the bytes written by one are handed to a
        // second that loads.
        LayoutArchive loading(bytes.Bytes());
        EXPECT_EQ(view.ExchangeLayout(loading, true), c.loads) << c.width << ' ' << c.format;
        if (c.loads) {
            EXPECT_EQ(view.NameWidth(), c.nameWidth);
            EXPECT_EQ(view.ViewFormat(), c.format);
        }
    }
    LayoutArchive registerView;
    EXPECT_TRUE(Make<AutoView>(8).ExchangeLayout(registerView, true));
    EXPECT_EQ(registerView.Bytes().size(), 4u) << "items with their own formats keep no view format";
}

} // namespace
} // namespace views

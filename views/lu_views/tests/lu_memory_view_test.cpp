// The Lu memory view: the cells of each mode in the settings' layout, the
// view's formats and the changed colour.
#include "lu_view_fixture.h"

#include "lu_views/lu_memory_view.h"

#include "line_views/virtual_keys.h"

namespace views {
namespace {

constexpr int kLuMemoryBar = 9;

class LuMemoryViewTest : public testing::LuViewFixture {
protected:
    LuMemoryViewTest()
    {
        // The chip's layout: 16 nibbles, 8 bytes, from RAM 48.
        Load("[Variables]\r\nCount=0\r\n");
        // Each nibble holds the low digit of its own address, so the cells from RAM 48 read 0, 1,
        // 2 and on up to 0xF.
        for (std::uint32_t address = 0; address < 128; ++address)
            ram[address] = address & 0xF;
    }
    C_LuMemoryView& Make(int bits)
    {
        // The fixture owns a single view, so making another destroys the one before; a reference
        // from an earlier Make must not be used after that.
        C_LuMemoryView& view = LuViewFixture::Make<C_LuMemoryView>(kLuMemoryBar);
        view.SetMode(bits);
        return view;
    }
    // The names shown, in order.
    static std::vector<std::string> Names(const AutoView& view)
    {
        DisplayList list;
        view.Draw(list);
        std::vector<std::string> names;
        for (const DisplayText& text : list.Texts()) {
            // Format letters and values start beyond the name column, and texts at y 0 are not
            // part of a cell row.
            if (text.x < view.NameWidth() && text.y > 0)
                names.push_back(text.text);
        }
        return names;
    }
};

TEST_F(LuMemoryViewTest, FourBitCellsAreTheRamFromTheStartAndEightBitCellsPairThem)
{
    C_LuMemoryView& nibbles = Make(4);
    EXPECT_EQ(nibbles.LineCount(), 16 + 5);
    std::vector<std::string> names, values;
    for (int i = 0; i < 16; ++i) {
        names.push_back("M" + std::to_string(i));
        char text[16];
        std::snprintf(text, sizeof text, " 0x%X", (48 + i) & 0xF);
        values.push_back(text);
    }
    EXPECT_EQ(Names(nibbles), names);
    EXPECT_EQ(Texts(Values(nibbles)), values);

    ram[48] = 0x1;
    ram[49] = 0x4;
    C_LuMemoryView& bytes = Make(8);
    // The line count stays at the nibble count in 8-bit mode, though only 8 cells are drawn.
    EXPECT_EQ(bytes.LineCount(), 16 + 5);
    EXPECT_EQ(Names(bytes), (std::vector<std::string>{"X0", "X1", "X2", "X3", "X4", "X5", "X6", "X7"}));
    EXPECT_EQ(Texts(Values(bytes)).front(), " 0x41");
}

TEST_F(LuMemoryViewTest, TheFormatColumnCyclesTheViewsFormats)
{
    // The pair reads 0x41, which is 65 in decimal and A as a character, so each format's text is
    // distinct.
    ram[48] = 0x1;
    ram[49] = 0x4;
    C_LuMemoryView& view = Make(8);
    std::vector<std::string> shown;
    // Each pass reads before it clicks, so the fifth text shows the format after four clicks, back
    // at hexadecimal.
    for (int click = 0; click < 5; ++click) {
        shown.push_back(Texts(Values(view)).front());
        ClickFormat(view);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{" 0x41", " 65", " 01000001", " 'A'", " 0x41"}));
}

TEST_F(LuMemoryViewTest, AChangedCellIsRedOnceUnlessItIsTheCursorRow)
{
    C_LuMemoryView& view = Make(4);
    view.FocusChanged(false);
    // This paint stores the values; without it the next would have nothing to compare with, and no
    // cell would be red.
    Values(view);
    ram[50] = 9;
    ram[48] = 9;
    std::vector<DisplayText> shown = Values(view);
    EXPECT_EQ(shown[2].colour, kChangedColour);
    EXPECT_EQ(shown[1].colour, Colour{Colour::WindowText});
    // The paint before stored the 9, so the same value is no longer a change.
    EXPECT_EQ(Values(view)[2].colour, Colour{Colour::WindowText});

    // On the focused cursor row the highlight's colour stands.
    view.FocusChanged(true);
    // Differs from the 9 drawn before, so the cell does count as changed.
    ram[48] = 3;
    EXPECT_EQ(Values(view)[0].colour, Colour{Colour::Window});
}

// The first paint, and the first after a session started, shows the cells
// as they are with nothing changed, whatever was painted before.
TEST_F(LuMemoryViewTest, AStartingSessionsFirstPaintShowsNothingChanged)
{
    for (int bits : {4, 8}) {
        C_LuMemoryView& view = Make(bits);
        view.FocusChanged(false);
        for (const DisplayText& text : Values(view))
            EXPECT_EQ(text.colour, Colour{Colour::WindowText}) << bits << text.text;
        // Complementing changes each of the 16 nibbles, so without ForgetValues the next paint
        // would show red.
        for (std::uint32_t address = 48; address < 64; ++address)
            ram[address] = ~ram[address] & 0xF;
        view.ForgetValues();
        for (const DisplayText& text : Values(view))
            EXPECT_EQ(text.colour, Colour{Colour::WindowText}) << bits << text.text;
    }
}

TEST_F(LuMemoryViewTest, OnlyTheFormatColumnTakesClicksAndCopyTakesTheCellsName)
{
    C_LuMemoryView& view = Make(8);
    Values(view);
    view.OnNavKey(kVkDown, false);
    EXPECT_EQ(BoxesFromNameValueClicks(view, 1), 0);
    EXPECT_EQ(view.ViewFormat(), 0);
    EXPECT_EQ(view.CursorName(), "X1");
    EXPECT_EQ(view.BarIndex(), kLuMemoryBar);

    // Outside a session the format stays too.
    session = false;
    // OnCellClick returns before NextFormat when no session is active.
    ClickFormat(view);
    EXPECT_EQ(view.ViewFormat(), 0);
}

TEST(LuMemoryFormatTest, FormatsByBits)
{
    EXPECT_EQ(FormatMemoryValue(0, 0xA, 4), "0xA");
    EXPECT_EQ(FormatMemoryValue(0, 0x5, 8), "0x05");
    EXPECT_EQ(FormatMemoryValue(0, 1, 0), "");
    EXPECT_EQ(FormatMemoryValue(1, 200, 8), "200");
    EXPECT_EQ(FormatMemoryValue(2, 0x5, 4), "0101");
    // The quotes around a character are added by DrawRows, not here.
    EXPECT_EQ(FormatMemoryValue(3, 0x41, 8), "A");
}

} // namespace
} // namespace views

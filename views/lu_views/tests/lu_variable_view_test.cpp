// The Lu variable view: the port filter, the value texts of each kind of
// variable, the format column, the changed colour and what the name/value
// base may not do here.
#include "lu_view_fixture.h"

#include "lu_views/lu_variable_text.h"
#include "lu_views/lu_variable_view.h"

#include "line_views/virtual_keys.h"

namespace views {
namespace {

constexpr int kLuVariableBar = 10;

// P7_DATA lies on a port that Ports does not list, so it is the one variable the first paint
// erases; the rest move up one index, FREQ to 0 and BITS to 3.
constexpr const char* kSettings = "[Variables]\r\n"
                                  "Count=5\r\n"
                                  "Item0=P7_DATA,1,1,0,16,0\r\n"
                                  "Item1=FREQ\r\n"
                                  "Item2=P1_OutStates,2,1,0,2,0\r\n"
                                  "Item3=WORD,4,1,0,16,0\r\n"
                                  "Item4=BITS,1,1,0,2,0\r\n"
                                  "[Variables Mapping]\r\n"
                                  "WORD=0x40,0xF,0x41,0xF,0x42,0xF,0x43,0xF\r\n"
                                  "BITS=0x44,0xF\r\n"
                                  "[TQ40K]\r\n"
                                  "Ports=P0,P1,P2\r\n"
                                  "P7_DATA=0x30,0xF\r\n"
                                  "P1_OutStates=0x31,0xF,0x32,0xF\r\n";

class LuVariableViewTest : public testing::LuViewFixture {
protected:
    LuVariableViewTest()
    {
        Load(kSettings);
        // The nibbles at 0x40 to 0x43 join to 0x1234, and 0x31 with 0x32 gives P1_OutStates the
        // values 3 and 4. With both registers 0 the frequency is 1000 / 448, or 2.232.
        ram = {{0x31, 0x3}, {0x32, 0x4}, {0x40, 1}, {0x41, 2}, {0x42, 3}, {0x43, 4}, {0x44, 0x3}};
        io = {{"RH", 0}, {"RL", 0}};
    }
    std::vector<std::string> Names()
    {
        // Reads the shared list rather than the painted names, so it shows that a variable was
        // erased and not just skipped.
        std::vector<std::string> names;
        for (const debugger::LuDebugVariable& variable : info.GetVariables())
            names.push_back(variable.name);
        return names;
    }
};

TEST_F(LuVariableViewTest, ShowsEachVariablesValueAndDropsThePortsTheChipLacks)
{
    C_LuVariableView& view = Make<C_LuVariableView>(kLuVariableBar);
    EXPECT_EQ(view.LineCount(), 5 + 5);
    EXPECT_EQ(Texts(Values(view)), (std::vector<std::string>{" 2.232K", " 0 X 1 1", " 0x1234", " 0011"}));
    // Holds only after the paint above, since DrawRows does the erasing.
    EXPECT_EQ(Names(), (std::vector<std::string>{"FREQ", "P1_OutStates", "WORD", "BITS"}));
    EXPECT_EQ(view.LineCount(), 10);
}

TEST_F(LuVariableViewTest, TheFormatColumnCyclesBinaryDecimalHexadecimal)
{
    C_LuVariableView& view = Make<C_LuVariableView>(kLuVariableBar);
    // Erases P7_DATA, so that row 3 and variable index 3 both mean BITS when NextFormat uses the
    // row as an index.
    Values(view);
    view.OnNavKey(kVkDown, false);
    view.OnNavKey(kVkDown, false);
    view.OnNavKey(kVkDown, false);
    ASSERT_EQ(view.CursorName(), "BITS");
    std::vector<std::string> shown;
    for (int click = 0; click < 4; ++click) {
        shown.push_back(Texts(Values(view)).back());
        ClickFormat(view);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{" 0011", " 3", " 0x3", " 0011"}));

    // The frequency keeps its format.
    view.OnNavKey(kVkHome, false);
    const std::uint32_t format = info.GetVariable(0)->displayFormat;
    ClickFormat(view);
    EXPECT_EQ(info.GetVariable(0)->displayFormat, format);
}

TEST_F(LuVariableViewTest, NameAndValueClicksAndEnterChangeNothingAndHideIsTheBarsOwn)
{
    C_LuVariableView& view = Make<C_LuVariableView>(kLuVariableBar);
    Values(view);
    view.OnNavKey(kVkEnd, false);
    view.OnNavKey(kVkHome, false);
    view.OnNavKey(kVkDown, false);
    EXPECT_EQ(BoxesFromNameValueClicks(view, 1), 0);
    // Still the 2 from the settings; a click that reached NextFormat would have made it 10.
    EXPECT_EQ(info.GetVariable(1)->displayFormat, 2u);
    EXPECT_EQ(view.CursorName(), "P1_OutStates");
    EXPECT_FALSE(view.CanCut());
    EXPECT_FALSE(view.CanEditName());
    EXPECT_EQ(view.BarIndex(), kLuVariableBar);
}

TEST_F(LuVariableViewTest, AChangedValueIsRedOnce)
{
    C_LuVariableView& view = Make<C_LuVariableView>(kLuVariableBar);
    // A highlighted row is drawn in Colour::Window, so the focus is taken away to let the checks
    // expect WindowText in each unchanged row.
    view.FocusChanged(false);
    Values(view);
    // Changes the last of WORD's four nibbles; the paint before this stored 0x1234 for comparison.
    ram[0x43] = 5;
    const std::vector<DisplayText> changed = Values(view);
    ASSERT_EQ(changed[2].text, " 0x1235");
    EXPECT_EQ(changed[2].colour, kChangedColour);
    EXPECT_EQ(changed[1].colour, Colour{Colour::WindowText});
    EXPECT_EQ(Values(view)[2].colour, Colour{Colour::WindowText});

    // A new session's values are no change from the last session's.
    ram[0x43] = 7;
    view.ForgetValues();
    for (const DisplayText& text : Values(view))
        EXPECT_EQ(text.colour, Colour{Colour::WindowText}) << text.text;
}

TEST_F(LuVariableViewTest, NothingIsDrawnOutsideASession)
{
    C_LuVariableView& view = Make<C_LuVariableView>(kLuVariableBar);
    session = false;
    DisplayList list;
    view.Draw(list);
    EXPECT_TRUE(list.Items().empty());
}

TEST(LuVariableTextTest, PortStatesAndTheFrequency)
{
    LuPortStateText pins;
    // 0x3 gives pins 1 and 0 level 2, shown as 1; 0x4 gives pin 2 level 3, shown as X; pin 3 is in
    // neither and stays 0.
    EXPECT_EQ(pins.TwoValues(0x3, 0x4), "0 X 1 1");
    // Pin 0 is set in all three values and keeps the first one's FV. The same object is used
    // again, so this also needs the Reset: a leftover level 2 would show 1 there.
    EXPECT_EQ(pins.ThreeValues(0x1, 0x3, 0xF), "X X 1 FV");
    EXPECT_TRUE(PassesPortFilter("p1Keys", {"P1"}));
    EXPECT_FALSE(PassesPortFilter("P7_DATA", {"P0", "P1"}));
    EXPECT_TRUE(PassesPortFilter("PWMIO_P30", {}));
    EXPECT_TRUE(IsFrequencyVariable("freq2"));
}

class LuVariableKindsTest : public testing::LuViewFixture {};

// The text of each kind of variable, from its name, parts and format.
TEST_F(LuVariableKindsTest, EachKindFormsItsText)
{
    Load("[Variables]\r\nCount=0\r\n[TQ40K]\r\nIRinMemoryMap=90\r\n");
    // RH 3 and RL 8 make 0x38 = 56, the value that leads to a division by zero. RAM 90, set below,
    // holds 7, of which IRin keeps bit 2.
    io = {{"RH", 3}, {"RL", 8}, {"PWM", 0xA5}};
    ram = {{90, 0x7}, {0x30, 0x1}};
    struct Case {
        debugger::LuDebugVariable variable;
        const char* text;
    };
    // Built by hand, not loaded, so partCount can be larger than the number of parts given.
    const auto variable = [](const char* name, std::uint32_t parts, bool inRam, std::uint32_t format,
                             std::vector<debugger::LuVariablePart> given = {}) {
        debugger::LuDebugVariable v;
        v.name = name;
        v.partCount = parts;
        v.inRam = inRam;
        v.displayFormat = format;
        v.parts = std::move(given);
        return v;
    };
    // Short declares two parts and gives one: 1 then 0 join to 0x10. P2_OutStates with three parts
    // reads 1, 0, 0, so only pin 0 gets a level. The second Flag tests the mask: 1 & 2 is 0.
    const Case cases[] = {
        {variable("FREQ", 0, false, 16), "inf" "K"},
        {variable("IRin", 0, false, 2), "0100"},
        {variable("IRin", 1, true, 16, {{"0x30", 0xF}}), "0x41"},
        {variable("Debounce", 0, false, 10), "16"},
        {variable("Debounce", 0, false, 16), "0x10"},
        {variable("IR_Config", 0, false, 16), "Disable"},
        {variable("Rand1_Max", 0, false, 10), "0"},
        {variable("PWMIO_P30", 1, false, 2, {{"PWM", 0xFF}}), "10100101"},
        {variable("Flag", 1, true, 0, {{"0x30", 0x1}}), "Enable"},
        {variable("Flag", 1, true, 0, {{"0x30", 0x2}}), "Disable"},
        {variable("Short", 2, true, 16, {{"0x30", 0xF}}), "0x10"},
        {variable("P2_OutStates", 2, false, 2, {{"0x30", 0xF}, {"0x31", 0xF}}), ""},
        {variable("P2_OutStates", 3, true, 2, {{"0x30", 0xF}}), "0 0 0 FV"},
        {variable("Odd", 1, true, 5, {{"0x30", 0xF}}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetVariableText(c.variable, *this), c.text) << c.variable.name << " " << c.variable.displayFormat;
}

} // namespace
} // namespace views

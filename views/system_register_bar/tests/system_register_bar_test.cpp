#include "system_register_bar/register_bar_text.h"
#include "system_register_bar/register_value_edit_rules.h"
#include "system_register_bar/system_register_bar.h"

#include <gtest/gtest.h>

#include <map>

namespace views {
namespace {

using namespace std::string_literals;

// Registers by parameter; every hook call is written down.
struct RecordingHooks : debugger::RegisterBarHooks {
    std::map<std::uint32_t, std::uint32_t> bytes, flags, words;
    debugger::RegisterBarWidePair readPair;
    std::vector<std::string> calls;

    std::uint32_t RegisterBarReadValue(std::uint32_t parameter, std::uint32_t& flag) override
    {
        calls.push_back("read " + HexText(parameter, 3));
        if (flags.count(parameter))
            flag = flags[parameter];
        return bytes[parameter];
    }
    std::uint32_t RegisterBarReadWord(std::uint32_t parameter, std::uint32_t& flag) override
    {
        calls.push_back("word " + HexText(parameter, 3));
        flag = flags[parameter];
        WidePair() = readPair;
        return words[parameter];
    }
    void RegisterBarWriteByte(std::uint32_t parameter, std::uint8_t value) override
    {
        calls.push_back("byte " + HexText(parameter, 3) + "=" + HexText(value, 2));
    }
    void RegisterBarWriteWord(std::uint32_t parameter, std::uint32_t value) override
    {
        calls.push_back("write " + HexText(parameter, 3) + "=" + HexText(value, 1) + " pair " +
                        HexText(WidePair().high, 1) + ":" + HexText(WidePair().low, 1));
    }
    void RegisterBarBeginEdit(std::uint32_t parameter) override { calls.push_back("begin " + HexText(parameter, 3)); }

    std::vector<std::string> Writes() const
    {
        std::vector<std::string> writes;
        for (const std::string& call : calls)
            if (call.rfind("read", 0) != 0 && call.rfind("word", 0) != 0)
                writes.push_back(call);
        return writes;
    }
};

struct SystemRegisterBarTest : testing::Test {
    RecordingHooks hooks;
    bool busy = false;
    int runState = 0;
    int refreshes = 0;
    std::map<std::uint32_t, std::uint32_t> ram;
    SystemRegisterBar bar{hooks, {[this] { return busy; }, [this] { return runState; },
                                  [this](std::uint32_t address) { return ram[address]; }, [this] { ++refreshes; }}};

    void Build(const std::string& description) { bar.Build(description, RegisterBarMetrics{}); }
};

TEST_F(SystemRegisterBarTest, TheBuiltInDescriptionIsOneTitleAndTheFourDigitPc)
{
    hooks.words[0x401] = 0x1C;
    bar.Build(kSystemRegisterDescription, RegisterBarMetrics{});
    const RegisterBarLayout& layout = bar.Layout();
    ASSERT_EQ(layout.titles.size(), 1u);
    EXPECT_EQ(layout.titles[0].text, "System Register");
    EXPECT_EQ(layout.rowNames, (std::vector<std::string>{"", "PC"}));
    ASSERT_EQ(layout.fields.size(), 1u);
    EXPECT_EQ(layout.fields[0].kind, kWideField);
    EXPECT_EQ(layout.fields[0].chars, 4);
    EXPECT_EQ(layout.fields[0].parameter, 0x401u);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"word 401"}));
    EXPECT_EQ(bar.FieldText(0), "001C");

    bar.FocusGained(0);
    bar.Commit(0, "12AB");
    EXPECT_EQ(hooks.Writes(), (std::vector<std::string>{"begin 401", "write 401=12AB pair 0:0"}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(bar.FieldText(0), "001C") << "the bar shows what the target holds after the write";
}

TEST_F(SystemRegisterBarTest, TheDefaultHooksShowZerosAndTakeNothing)
{
    debugger::RegisterBarHooks defaults;
    SystemRegisterBar plain(defaults, {});
    // A number runs on through hexadecimal letters, so B comes first.
    plain.Build("R=B21I20.3H22W23T25S401S801SC01M300\0"s, RegisterBarMetrics{});
    const std::vector<std::string> texts{"00000000", "0", "00", "0000", "000000", "0000", "00000000", "000000000000", ""};
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(plain.FieldText(static_cast<int>(i)), texts[i]) << i;
    EXPECT_EQ(plain.Commit(0, "1"), std::vector<int>{0}) << "the typed 1 goes back to 0";
}

TEST_F(SystemRegisterBarTest, FieldTextsByKind)
{
    hooks.bytes = {{0x20, 0x08}, {0x21, 0xA5}, {0x22, 0x7}, {0x23, 0x34}, {0x24, 0x12}, {0x25, 0x56}, {0x26, 0x34},
                   {0x27, 0x12}};
    hooks.words = {{0x401, 0x2F}, {0x801, 0x81}, {0x200, 0xABC}};
    hooks.readPair = {0x12345678, 0xABCD};
    Build("R=B21I20.3I20.2I20.9H22W23T25\0S=S401S801SC01S200\0"s);
    const std::vector<std::string> texts{"10100101", "1", "0", "0", "07", "1234", "123456",
                                         "002F", "10000001", "ABCD12345678", "ABC"};
    ASSERT_EQ(bar.Layout().fields.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(bar.FieldText(static_cast<int>(i)), texts[i]) << i;
    EXPECT_EQ(bar.Layout().fields[1].mask, 0x08u);
    EXPECT_EQ(bar.Layout().fields[3].mask, 0u) << "bit 9 is no bit of a byte";
    EXPECT_EQ(bar.Layout().fields[9].chars, 12);
}

TEST_F(SystemRegisterBarTest, CommitsByKind)
{
    struct Case {
        const char* description;
        const char* text;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"R=I20.3\0", "1", {"byte 020=C9"}},
        {"R=I20.0\0", "0", {"byte 020=C0"}},
        {"R=B21\0", "10100101", {"byte 021=A5"}},
        {"R=B21\0", "1x1", {"byte 021=07"}},
        {"R=H22\0", "7F", {"byte 022=7F"}},
        {"R=H22\0", "", {}},
        {"R=W23\0", "1234", {"byte 023=34", "byte 024=12"}},
        {"R=T25\0", "ABCDEF", {"byte 025=EF", "byte 026=CD", "byte 027=AB"}},
        {"R=S401\0", "12AB", {"write 401=12AB pair 0:0"}},
        {"R=S801\0", "00000011", {"write 801=3 pair 0:0"}},
        {"R=SC01\0", "12345", {"write C01=12345 pair 0:12345"}},
        {"R=SC01\0", "ABCD12345678", {"write C01=12345678 pair ABCD:12345678"}},
        {"R=M301\0", "12", {}},
    };
    ram[0x20] = 0xC1;
    for (const Case& c : cases) {
        hooks.calls.clear();
        hooks.WidePair() = {};
        Build(std::string(c.description, std::char_traits<char>::length(c.description) + 1));
        bar.Commit(0, c.text);
        EXPECT_EQ(hooks.Writes(), c.writes) << c.description << " " << c.text;
    }
}

TEST_F(SystemRegisterBarTest, ABusyRunWritesNothingAndATracedOneOnlyRefreshes)
{
    Build(std::string(kSystemRegisterDescription));
    hooks.calls.clear();
    busy = true;
    bar.FocusGained(0);
    EXPECT_TRUE(bar.Commit(0, "12").empty());
    EXPECT_EQ(bar.FieldText(0), "12") << "the typed text stays while the run owns the target";
    EXPECT_TRUE(hooks.calls.empty());

    runState = kRunStateTrace;
    EXPECT_EQ(bar.Commit(0, "12"), std::vector<int>{0});
    EXPECT_EQ(bar.FieldText(0), "0000");
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"word 401"}));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(SystemRegisterBarTest, HighlightsFollowTheReadFlags)
{
    hooks.flags = {{0x20, 0x04}, {0x21, 1}, {0x23, 1}, {0x401, 1}};
    Build("R=B21I20.3I20.2W23S401\0"s);
    const std::uint32_t colours[] = {kRegisterBarRed, kRegisterBarBlack, kRegisterBarRed, kRegisterBarBlack,
                                     kRegisterBarRed};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.FieldColour(i), colours[i]) << i;

    hooks.flags = {};
    EXPECT_EQ(bar.Refresh(), (std::vector<int>{0, 2, 4})) << "only a changed colour repaints";
    EXPECT_TRUE(bar.Refresh().empty());
}

TEST_F(SystemRegisterBarTest, FieldsStopAtTheTwoHundredFiftySixthAndLaterLinesStillCount)
{
    std::string many = "A=";
    for (int i = 0; i < 300; ++i)
        many += "H1";
    Build(";comment\0"s + many + "\0B=H2\0C=Q1H3\0"s);
    EXPECT_EQ(bar.Layout().fields.size(), 256u);
    EXPECT_EQ(bar.Layout().rowNames, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(bar.Layout().textColumnX, 3) << "no title: the text column stays";
}

TEST_F(SystemRegisterBarTest, RowsEndAtTheRightLessTheRoomOfEveryN)
{
    // bx 8, by 16, edges 2, border 1: gap 1, field height 20, row height 22, rows end at 144.
    Build("Group\0A=H10N200W11\0Two\0B=I1\0"s);
    const RegisterBarLayout& layout = bar.Layout();
    const int hexWidth = 2 * 8 + 3 + 4, wordWidth = 4 * 8 + 3 + 4, room = 1 + hexWidth;
    ASSERT_EQ(layout.fields.size(), 3u);
    EXPECT_EQ(layout.fields[1].rect, (BarRect{144 - room - wordWidth, 23, wordWidth, 20}));
    EXPECT_EQ(layout.fields[0].rect, (BarRect{144 - room - wordWidth - 1 - hexWidth, 23, hexWidth, 20}));
    EXPECT_EQ(layout.fields[2].rect, (BarRect{144 - (8 + 3 + 4), 67, 8 + 3 + 4, 20}));
    ASSERT_EQ(layout.titles.size(), 2u);
    EXPECT_EQ(layout.titles[0].box, (BarRect{1, 1, 144, 44}));
    EXPECT_EQ(layout.titles[1].box, (BarRect{1, 45, 144, 44}));
    EXPECT_EQ(layout.rowNames, (std::vector<std::string>{"", "A", "", "B"}));
    EXPECT_EQ(layout.textColumnX, 3 + 1 + 1);
}

TEST_F(SystemRegisterBarTest, TitlesBeyondSixteenAreSkippedAndTheLastBoxGrows)
{
    std::string description;
    for (int i = 0; i < 18; ++i)
        description += "T" + std::to_string(i) + '\0';
    Build(description + "A=H1\0"s);
    ASSERT_EQ(bar.Layout().titles.size(), 16u);
    EXPECT_EQ(bar.Layout().rowNames.size(), 17u);
    EXPECT_EQ(bar.Layout().titles.back().box.height, 2 * 22);
}

TEST(RegisterValueEdit, TakesTheDigitsOfItsMode)
{
    struct Case {
        int mode;
        std::uint32_t reg;
        char typed;
        std::optional<char> taken;
    };
    const Case cases[] = {
        {0, 0x20, '1', '1'},     {0, 0x20, '2', std::nullopt}, {1, 0x21, '0', '0'},
        {1, 0x21, 'a', std::nullopt}, {5, 0x801, '1', '1'}, {5, 0x801, 'F', std::nullopt},
        {5, 0x401, 'f', 'F'},    {2, 0x22, 'b', 'B'},          {2, 0x22, 'g', std::nullopt},
        {3, 0x23, '9', '9'},     {5, 0x900, 'c', 'C'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueEditAccepts(ValueEditTakesBinary(c.mode, c.reg), c.typed), c.taken)
            << c.mode << " " << c.reg << " " << c.typed;
}

TEST(RegisterValueEdit, PaintsMaskedBitsOfABinaryByteInTheHighlight)
{
    EXPECT_EQ(ValueEditRuns(1, "10100101", kRegisterBarRed, 0x30),
              (std::vector<ValueEditRun>{{"10", 0}, {"10", kRegisterBarRed}, {"0101", 0}}));
    EXPECT_EQ(ValueEditRuns(1, "10100101", 0, 0x30), (std::vector<ValueEditRun>{{"10100101", 0}}));
    EXPECT_EQ(ValueEditRuns(2, "7F", kRegisterBarRed, 0), (std::vector<ValueEditRun>{{"7F", kRegisterBarRed}}));
}

} // namespace
} // namespace views

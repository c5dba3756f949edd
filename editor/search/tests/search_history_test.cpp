// The search histories: order, limit, and their sections of the IDE state
// file.
#include "editor/search_history.h"

#include "platform/ini_file.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

using Entries = std::vector<std::string>;

TEST(SearchHistoryTest, ANewTextGoesOnTopAndTheOldestFallsOut)
{
    SearchHistory history("EDIT_FIND", 20);
    // The empty text is not stored, and the second x moves the existing entry to the top instead
    // of adding another.
    for (const char* text : {"b", "x", "a", "", "x"})
        history.Add(text);
    EXPECT_EQ(history.Entries(), (Entries{"x", "a", "b"}));
    history.Add("X");
    EXPECT_EQ(history.Entries(), (Entries{"X", "x", "a", "b"})) << "compared with case";
    // 21 new texts push out the four older entries and t0 as well, which leaves t20 down to t1.
    for (int i = 0; i < 21; ++i)
        history.Add("t" + std::to_string(i));
    EXPECT_EQ(history.Entries().size(), 20u);
    EXPECT_EQ(history.Entries().front(), "t20");
    EXPECT_EQ(history.Entries().back(), "t1");
}

TEST(SearchHistoryTest, SavedAndLoadedThroughTheStateFile)
{
    platform::TemporaryFolder folder;
    // STR_7 lies beyond the two entries saved below, so it disappears only if the section is
    // replaced as a whole.
    const auto path = folder.Write("VARLO40K.IN2", "[Other]\r\nKey=1\r\n[EDIT_FIND]\r\nSTR_1=old\r\nSTR_7=stale\r\n");
    SearchHistories histories;
    histories.find.Add("first");
    histories.find.Add(std::string(300, 'w'));
    histories.replace.Add("r");
    ASSERT_TRUE(histories.Save(path));

    const platform::IniFile ini(path);
    EXPECT_EQ(ini.ReadString("EDIT_FIND", "STR_1"), std::string(300, 'w')) << "the newest first";
    EXPECT_EQ(ini.ReadString("EDIT_FIND", "STR_2"), "first");
    EXPECT_EQ(ini.ReadString("EDIT_FIND", "STR_7"), "") << "the whole section was replaced";
    EXPECT_EQ(ini.ReadString("Other", "Key"), "1");

    SearchHistories loaded;
    loaded.Load(path);
    // The file holds all 300 characters; the cut to 259 happens on loading.
    EXPECT_EQ(loaded.find.Entries(), (Entries{std::string(259, 'w'), "first"}));
    EXPECT_EQ(loaded.replace.Entries(), Entries{"r"});

    const auto gap = folder.Write("gap.IN2", "[EDIT_TYPE]\r\nSTR_1=a\r\nSTR_2=\r\nSTR_3=c\r\n");
    // Loading replaces what the lists held: this file has no EDIT_FIND section, so the two find
    // entries from the first load are gone, and STR_3 behind the empty value is not reached.
    loaded.Load(gap);
    EXPECT_EQ(loaded.type.Entries(), Entries{"a"}) << "the first empty value ends the list";
    EXPECT_TRUE(loaded.find.Empty());
}

} // namespace
} // namespace editor

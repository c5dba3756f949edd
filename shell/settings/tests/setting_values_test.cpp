/*
 * Checks the words accepted by ParseProtectMode, and for ReadYesNoSetting both the answer and the
 * file left behind. The second matters because some modes write their default into the file.
 */
#include "settings/setting_values.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(SettingValuesTest, ProtectWords)
{
    // The default 9 is no valid mode, so it shows plainly which words were not recognised.
    const std::pair<const char*, int> cases[] = {
        {"Enable", 0}, {"DISABLE", 1}, {"once", 2}, {"Waring", 3}, {"warning", 3}, {"Off", 9}, {"", 9},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(ParseProtectMode(text, 9), expected) << text;
}

TEST(SettingValuesTest, YesNoSettingAnswersAndWritesByMode)
{
    struct Case {
        const char* stored; // nullptr: key missing
        int mode;
        int answer;
        const char* after; // the file afterwards
    };
    // A stored YES or NO wins over the mode. For a missing key, modes 2 and 3 write their answer,
    // mode 1 answers yes without writing, and an unknown mode such as 7 acts like 0.
    const Case cases[] = {
        {"yes", 0, 1, "[INI]\r\nKEY=yes\r\n"},
        {"No", 3, 0, "[INI]\r\nKEY=No\r\n"},
        {"maybe", 1, 1, "[INI]\r\nKEY=maybe\r\n"},
        {nullptr, 0, 0, ""},
        {nullptr, 1, 1, ""},
        {nullptr, 2, 0, "[INI]\r\nKEY=NO\r\n"},
        {nullptr, 3, 1, "[INI]\r\nKEY=YES\r\n"},
        {nullptr, 7, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "(missing)") << " mode " << c.mode);
        platform::TemporaryFolder folder;
        if (c.stored)
            folder.Write("S.IN2", std::string("[INI]\r\nKEY=") + c.stored + "\r\n");
        platform::IniFile file(folder / "S.IN2");
        EXPECT_EQ(ReadYesNoSetting("INI", "KEY", file, c.mode), c.answer);
        EXPECT_EQ(folder.Read("S.IN2"), c.after);
    }
}

} // namespace
} // namespace shell

/*
 * Checks the version text through the application title, where LoadApplicationVersion makes it
 * visible. The cases cover a TITLE that counts, one that is empty, and a VERSION that is different
 * or missing.
 */
#include "settings/version_text.h"

#include "paths/app_message.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(VersionTextTest, TitleReplacesTheVersionOnlyForVersion001)
{
    struct Case {
        const char* ini;
        const char* caption;
    };
    const Case cases[] = {
        {"[INI]\r\nVERSION=0.01\r\nTITLE=Demo\r\n", "Varlo Developer Studio [Demo]"},
        {"[ini]\r\nversion=0.01\r\ntitle=V2\r\n", "Varlo Developer Studio [V2]"},
        {"[INI]\r\nVERSION=1.0\r\nTITLE=V2\r\n", "Varlo Developer Studio [0.01]"},
        {"[INI]\r\nVERSION=0.01\r\nTITLE=\r\n", "Varlo Developer Studio [0.01]"},
        {"[INI]\r\nTITLE=V2\r\n", "Varlo Developer Studio [0.01]"},
        {"", "Varlo Developer Studio [0.01]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        platform::TemporaryFolder folder;
        folder.Write("VARLO40K.INI", c.ini);
        LoadApplicationVersion(platform::IniFile(folder / "VARLO40K.INI"));
        EXPECT_EQ(ApplicationTitle(), c.caption);
    }
    // The version is shared by the whole process, so it is set back for the tests that follow.
    SetApplicationVersion(kDefaultVersionText);
}

} // namespace
} // namespace shell

/*
 * Checks the DATE comparison against a real file whose modification time and time zone are fixed,
 * so the expected date does not depend on the machine. FindLibraryDateProblem is tested for its
 * bare result, CheckLibraryDates for the message shown, which carries the support suffix.
 */
#include "settings/library_dates.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace shell {
namespace {

using namespace std::chrono;

// Holds a program folder with one library file and sets TZ to UTC for the length of a test,
// putting the old value back afterwards.
class LibraryDatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // An unset TZ is kept apart from an empty one, so that TearDown can remove the variable
        // again.
        savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // 2023-03-04 20:00 UTC: eight hours later it is already 03/05.
        folder.Write("DLL/vawen.so", "lib");
        std::filesystem::last_write_time(folder / "DLL/vawen.so",
                                         file_clock::from_sys(sys_seconds{sys_days{2023y / 3 / 4} + 20h}));
    }
    void TearDown() override
    {
        savedTz ? ::setenv("TZ", savedTz->c_str(), 1) : ::unsetenv("TZ");
        ::tzset();
    }
    void WriteDevice(const std::string& dateSection)
    {
        // DATE stands between two other sections. If reading ran on into the next one, CPU_TYPE
        // would be taken for a file name and give "System Error" even for an empty DATE section.
        folder.Write("VARLO40K.INI", "[INI]\r\nVERSION=1\r\n[DATE]\r\n" + dateSection + "[TQ40K]\r\nCPU_TYPE=TQ40\r\n");
    }

    platform::TemporaryFolder folder;
    std::optional<std::string> savedTz;
};

TEST_F(LibraryDatesTest, MissingDeviceSettingsFileEndsStartUp)
{
    // No device settings file has been written here; SetUp creates just the library.
    platform::ScopedRecordingPresenter recorder;
    EXPECT_FALSE(CheckLibraryDates(folder.Path()));
    ASSERT_EQ(recorder->Messages().size(), 1u);
    EXPECT_EQ(recorder->Messages()[0].text, "VARLO40K.INI load fail, please contact Varlo for HELP !!!");
    EXPECT_EQ(recorder->Messages()[0].style & platform::kMsgIconMask, unsigned(platform::kMsgIconQuestion));
}

TEST_F(LibraryDatesTest, DateEntriesAreComparedWithTheFilesDate)
{
    struct Case {
        std::string section;
        std::optional<std::string> problem;
    };
    // Name case, backslashes and blanks around name and value do not matter, but the date must
    // match as text. 03/04 fails because the eight added hours carry the file into the next day. A
    // file that does not exist, a line without "=" and an empty name end in "System Error".
    const Case cases[] = {
        {"", std::nullopt},
        {"DLL\\VAWEN.SO=03/05\r\n", std::nullopt},
        {" DLL/vawen.so = 03/05 \r\n", std::nullopt},
        {"DLL/vawen.so=3/5\r\n", "The date of Lib file is error"},
        {"DLL/vawen.so=03/04\r\n", "The date of Lib file is error"},
        {"DLL/vawen.so=03/05\r\nDLL/lubrik.so=03/05\r\n", "System Error"},
        {"DLL/vawen.so\r\n", "System Error"},
        {"=03/05\r\n", "System Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        WriteDevice(c.section);
        EXPECT_EQ(FindLibraryDateProblem(folder.Path()), c.problem);
    }
}

TEST_F(LibraryDatesTest, ProblemIsShownWithTheSupportSuffix)
{
    WriteDevice("DLL/vawen.so=12/25\r\n");
    platform::ScopedRecordingPresenter recorder;
    EXPECT_FALSE(CheckLibraryDates(folder.Path()));
    EXPECT_EQ(recorder->Texts(),
              std::vector<std::string>{"The date of Lib file is error, please contact Varlo for HELP !!!"});
}

} // namespace
} // namespace shell

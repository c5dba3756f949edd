// The Lu road run in-process against the built program folder (lubrik and
// vawen in its DLL folder, the TQ40K sample device beside it).
#include "testsupport/test_folders.h"
#include "lu_build/lu_build.h"
#include "lu_message_listing.h"

#include "app/silent_assembly.h"
#include "lu_debug_info/lu_debug_info.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"
#include "testsupport/full_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace shell {
namespace {

// The sample script and its waves are taken from the source tree, which CopySample only reads.
const std::filesystem::path kSampleFolder = std::filesystem::path(testsupport::kSourceDir) / "samples" / "lu";

// Binary mode keeps the "\r\n" line ends that the .LOG comparison spells out. A file that cannot
// be opened reads as "", the same as an empty one.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the bytes are flushed and the file is closed before the caller's
// next statement hands the path to the translation.
void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Stands in for the message boxes: it notes each text and answers at once with the style's
// default, so no test waits for a user. It keeps a reference, so the vector must outlive it.
class RecordingPresenter : public platform::MessagePresenter {
public:
    explicit RecordingPresenter(std::vector<std::string>& shown) : shown_(shown) {}
    platform::MessageAnswer Show(std::string_view text, std::string_view, unsigned style) override
    {
        shown_.emplace_back(text);
        return platform::DefaultAnswer(style);
    }

private:
    std::vector<std::string>& shown_;
};

// The program folder and the message presenter are process-wide, so the fixture swaps both for one
// test and puts the former ones back. Each test works in its own temporary folder.
class LuBuildTest : public ::testing::Test {
protected:
    // The old folder is saved in the initializer list, before the body replaces it. `shown` is
    // already constructed when the body passes it to the presenter.
    LuBuildTest() : savedProgramFolder(platform::ProgramFolder())
    {
        platform::SetProgramFolder(testsupport::kProgramDir);
        savedPresenter = platform::SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    }
    // This body runs before the members are destroyed, so the recorder is replaced while the
    // vector it refers to still exists.
    ~LuBuildTest() override
    {
        platform::SetMessagePresenter(std::move(savedPresenter));
        platform::SetProgramFolder(savedProgramFolder);
    }

    // The script is translated from a copy, so its .ASM, .DBG and .LOG land in the temporary
    // folder and not among the samples. A missing sample file makes copy_file throw, which fails
    // the test.
    void CopySample()
    {
        for (const char* name : {"sample.lu", "HELLO.WAV", "BEEP.WAV"})
            std::filesystem::copy_file(kSampleFolder / name, work.Path() / name);
    }
    std::string In(const char* name) const { return (work.Path() / name).string(); }

    std::filesystem::path savedProgramFolder;
    std::shared_ptr<platform::MessagePresenter> savedPresenter;
    std::vector<std::string> shown;
    platform::TemporaryFolder work;
};

// Two unknown commands and no INIT path, reported in this order.
constexpr std::string_view kFaultyScript = "[DEVICE]\r\nTQ40K12S\r\n[KEY]\r\nDIRECT=1\r\n[INPUT_STATES]\r\nIDLE:GO\r\n"
                                           "[PATHS]\r\nGO:NOWHERE.WAV IDLE\r\nBAD:FOO IDLE\r\n";

TEST_F(LuBuildTest, TranslationOfTheSampleWritesItsThreeFilesAndSucceeds)
{
    CopySample();
    debugger::LuDebugInfoStale = false; // as after a load of the last .DBG
    EXPECT_EQ(RunLuTranslation(In("sample.lu")), 0);
    EXPECT_TRUE(debugger::LuDebugInfoStale); // the debugger reads the new .DBG
    EXPECT_TRUE(shown.empty());
    EXPECT_GT(std::filesystem::file_size(work.Path() / "sample.ASM"), 0u);
    EXPECT_GT(std::filesystem::file_size(work.Path() / "sample.DBG"), 0u);
    EXPECT_NE(ReadFile(work.Path() / "sample.LOG").find("0 errors are found in this LU file."), std::string::npos);
}

// The .LOG has the errors; standard output shows them as location lines
// with a summary, as a compiler's user expects.
TEST_F(LuBuildTest, TranslationErrorsFailAndAreLoggedInOrder)
{
    WriteFile(work.Path() / "bad.lu", kFaultyScript);
    testing::internal::CaptureStdout();
    // The result is a status and not the count: three errors still give 1.
    EXPECT_EQ(RunLuTranslation(In("bad.lu")), 1);
    const std::string file = In("bad.lu");
    // GO:NOWHERE.WAV is the eighth line of kFaultyScript and BAD:FOO the ninth, hence (8) and (9).
    // The missing path belongs to no line and is listed with 0.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              file + "(8): error LU0141: Invalid command \"NOWHERE.WAV\".\n" +
              file + "(9): error LU0141: Invalid command \"FOO\".\n" +
              file + "(0): error LU0122: Undefined \"init:\" path.\n" +
              file + " - 3 error(s), 0 warning(s)\n");
    const std::string log = ReadFile(work.Path() / "bad.LOG");
    EXPECT_EQ(log, "Line 8:\terror LU0141: Invalid command \"NOWHERE.WAV\".\r\n"
                   "Line 9:\terror LU0141: Invalid command \"FOO\".\r\n"
                   "\terror LU0122: Undefined \"init:\" path.\r\n"
                   "3 errors are found in this LU file.\r\n");
}

TEST_F(LuBuildTest, FilesThatAreNoLuSourceAreRefused)
{
    struct Case {
        const char* file;
        const char* message;
    };
    // This file exists, so its refusal can only come from the extension. The folder below has the
    // right extension but is no file to open.
    WriteFile(work.Path() / "prog.asm", "NOP\r\n");
    std::filesystem::create_directory(work.Path() / "folder.lu");
    for (const Case& c : {Case{"prog.asm", "%s is not a Lu source: only files with the extension .LU are translated."},
                          Case{"missing.lu", "Failed to open file (%s)."},
                          Case{"folder.lu", "Failed to open file (%s)."}}) {
        SCOPED_TRACE(c.file);
        // Emptied for each case, so the comparison below also proves that exactly one message was
        // shown.
        shown.clear();
        const std::string path = In(c.file);
        EXPECT_EQ(RunLuTranslation(path), 1);
        std::string expected = c.message;
        // The two characters "%s" give way to the full path, as in the message the user sees.
        if (auto at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, path);
        EXPECT_EQ(shown, std::vector<std::string>{expected});
    }
    // Only prog.asm and folder.lu remain. A refused file leaves nothing behind, not even the .LOG
    // that TranslateLuSource writes for a source it cannot read.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.Path()), {}), 2);
}

TEST_F(LuBuildTest, AFailedLuBuildListsTheErrorsAndEmptiesTheAsm)
{
    WriteFile(work.Path() / "bad.lu", kFaultyScript);
    // A leftover of an earlier build, put there so that the check for an empty .ASM shows the
    // failed build removed its text.
    WriteFile(work.Path() / "bad.ASM", "stale code\r\n");
    testing::internal::CaptureStdout();
    // Unlike RunLuTranslation, the build prints the header and "Compile ..." before the errors and
    // also reports their count in a message box.
    EXPECT_EQ(RunLuBuild(In("bad.lu")), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string file = In("bad.lu");
    EXPECT_EQ(out, "----------------------------" + file + "----------------------------\n"
                   "Compile ...\n" +
                       file + "(8): error LU0141: Invalid command \"NOWHERE.WAV\".\n" +
                       file + "(9): error LU0141: Invalid command \"FOO\".\n" +
                       file + "(0): error LU0122: Undefined \"init:\" path.\n" +
                       file + " - 3 error(s), 0 warning(s)\n");
    EXPECT_EQ(ReadFile(work.Path() / "bad.ASM"), "");
    EXPECT_EQ(shown, std::vector<std::string>{"There are 3 errors during translation."});
}

// A disk without room when the voices are converted: the build fails and
// says that their files could not be written, not that they are missing.
TEST_F(LuBuildTest, VoicesTheDiskHasNoRoomForAreSaidSo)
{
    CopySample();
    // Translated while the disk still has room, so that only the assembly meets the shortage.
    // Without the .ASM the rest would prove nothing, hence ASSERT.
    ASSERT_EQ(RunLuTranslation(In("sample.lu")), 0);
    testing::internal::CaptureStdout();
    int status = 0;
    {
        // The shortage ends with this block, before the captured output is fetched. That is why
        // `status` is declared outside it.
        testsupport::ScopedFullDisk full;
        status = RunSilentAssembly(In("sample.ASM"));
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("error: Failed to write file: \"" + In("HELLO.QX") + "\" (No space left on device)."),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("A0078"), std::string::npos) << out;
}

// The whole road: every line the generator writes must assemble.
TEST_F(LuBuildTest, TheSampleBuildsToARomImage)
{
    CopySample();
    EXPECT_EQ(RunLuBuild(In("sample.lu")), 0);
    EXPECT_TRUE(std::filesystem::exists(work.Path() / "sample.BIN"));
    // The text after << is evaluated only when the expectation fails, so front() is never called
    // on an empty vector.
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST(LuMessageListing, ListsHeaderMessagesAndCounts)
{
    CBuildMessageList list(100);
    // An empty list gives no header and no counts line either.
    EXPECT_EQ(ListLuMessages(list), "");
    list.Add("a.lu", 3, "first", kMessageError);
    list.Add("a.lu", 7, "second", kMessageError);
    // The header and the counts line take their file from the messages. "first" is printed as it
    // was added: the listing puts only file and line before it, so a word such as "error" must be
    // part of the message's own text.
    EXPECT_EQ(ListLuMessages(list), "----------------------------a.lu----------------------------\n"
                                    "Compile ...\n"
                                    "a.lu(3): first\n"
                                    "a.lu(7): second\n"
                                    "a.lu - 2 error(s), 0 warning(s)\n");
}

} // namespace
} // namespace shell

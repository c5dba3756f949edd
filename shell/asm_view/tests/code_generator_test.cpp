/*
 * Runs the exchange with real child processes: small shell scripts play the generator and write to
 * the shared map through its file under /dev/shm. A recording presenter collects the message
 * boxes. Each test also checks that the map is gone after a run, except while another holder has
 * it locked.
 */
#include "asm_view/code_generator.h"

#include "platform/child_process.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

namespace shell {
namespace {

namespace fs = std::filesystem;

// A map name of this test process alone; the script generators write to it.
std::string TestMapName() { return "/ambrel-codegen-test-" + std::to_string(getpid()); }

// Writes the script under the generator's own name. The shell line and the execute permission are
// both needed for it to start as a program.
fs::path ScriptGenerator(platform::TemporaryFolder& folder, const std::string& body)
{
    const fs::path program = folder.Write("DLL/tollen", "#!/bin/sh\n" + body);
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

// Leaves the wait function empty, so RunCodeGenerator has to wait for the child by itself.
CodeGeneratorRun RunOf(const fs::path& program)
{
    CodeGeneratorRun run;
    run.program = program;
    run.mapName = TestMapName();
    return run;
}

TEST(CodeGeneratorTest, TheTextTheGeneratorLeftIsTakenUpToItsZeroByte)
{
    // On Linux a shared memory object named "/x" appears as the file /dev/shm/x, which lets a
    // shell script write to it.
    const std::string map = "/dev/shm" + TestMapName();
    struct Case {
        std::string script;
        std::optional<std::string> text;
    };
    // In the first case the text stops at the zero byte after five characters, and "junk" is
    // dropped. The last case starts with a zero byte and so counts as nothing written.
    // conv=notrunc keeps dd from cutting the file to zero length while it is mapped.
    const Case cases[] = {
        {"printf 'NOP\\r\\n\\0junk' | dd of=" + map + " conv=notrunc 2>/dev/null\n", "NOP\r\n"},
        // A map filled to its end without a zero byte gives all but its last byte.
        {"head -c 4096 /dev/zero | tr '\\0' A | dd of=" + map + " conv=notrunc 2>/dev/null\n",
         std::string(4095, 'A')},
        {"exit 0\n", std::nullopt}, // wrote nothing
        {"printf '\\0NOP' | dd of=" + map + " conv=notrunc 2>/dev/null\n", std::nullopt},
    };
    for (const Case& c : cases) {
        platform::TemporaryFolder folder;
        platform::ScopedRecordingPresenter messages;
        int waits = 0;
        CodeGeneratorRun run = RunOf(ScriptGenerator(folder, c.script));
        run.wait = [&waits](platform::ChildProcess& child) {
            ++waits;
            child.Wait();
        };
        EXPECT_EQ(RunCodeGenerator(run), c.text) << c.script;
        // The wait function runs once even when no text comes back, because the map is looked at
        // only afterwards.
        EXPECT_EQ(waits, 1);
        EXPECT_TRUE(messages->Messages().empty());
        EXPECT_FALSE(fs::exists(map)); // removed on every path
    }
}

TEST(CodeGeneratorTest, AGeneratorThatDoesNotStartIsNotReported)
{
    platform::TemporaryFolder folder;
    platform::ScopedRecordingPresenter messages;
    // The empty path is turned down before any start is tried; the other path names a file that
    // was never written, so the start itself fails.
    for (const fs::path& program : {fs::path(), folder / "DLL/tollen"}) {
        EXPECT_EQ(RunCodeGenerator(RunOf(program)), std::nullopt);
        // The map is created before the program is started, so this early return has to remove it
        // too.
        EXPECT_FALSE(fs::exists("/dev/shm" + TestMapName()));
    }
    EXPECT_TRUE(messages->Messages().empty());
}

TEST(CodeGeneratorTest, AMapHeldByAnotherRunIsReportedAndLeftAlone)
{
    platform::TemporaryFolder folder;
    // The script leaves this file behind, which shows whether it ran.
    const fs::path marker = folder / "ran";
    const fs::path program = ScriptGenerator(folder, "touch " + marker.string() + "\n");
    const std::string name = TestMapName();
    // O_EXCL makes the open fail if the object already exists, so the test knows that it holds a
    // new one.
    const int other = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    ASSERT_GE(other, 0);
    // The lock marks the map as in use. A flock lock belongs to one open of the file, so a second
    // open in this same process still meets it.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);

    platform::ScopedRecordingPresenter messages;
    EXPECT_EQ(RunCodeGenerator(RunOf(program)), std::nullopt);
    ASSERT_EQ(messages->Messages().size(), 1u);
    EXPECT_EQ(messages->Messages()[0].text, kMapInUse);
    EXPECT_EQ(messages->Messages()[0].style, platform::kMsgIconQuestion);
    EXPECT_FALSE(fs::exists(marker)); // the generator never ran
    EXPECT_TRUE(fs::exists("/dev/shm" + name));
    // Closing the descriptor gives up the lock, and the unlink frees the name for the exclusive
    // create below.
    close(other);
    shm_unlink(name.c_str());

    // The same object left behind unlocked is a crashed run's: replaced.
    const int leftover = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    ASSERT_GE(leftover, 0);
    close(leftover);
    // No text this time because the script only touches the marker. The message count staying at 1
    // and the marker show that the run itself went through.
    EXPECT_EQ(RunCodeGenerator(RunOf(program)), std::nullopt);
    EXPECT_EQ(messages->Messages().size(), 1u);
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_FALSE(fs::exists("/dev/shm" + name));
}

TEST(CodeGeneratorTest, TheGeneratorIsFoundInTheDllFolderWithoutRegardToCase)
{
    // The program folder is a setting of the whole process, so it is put back at the end for the
    // tests that follow.
    const fs::path kept = platform::ProgramFolder();
    struct Case {
        const char* file; // none: no generator
        bool found;
    };
    for (const Case& c : {Case{"DLL/tollen", true}, Case{"dll/TOLLEN.exe", true}, Case{"DLL/tollen.sh", false}}) {
        platform::TemporaryFolder folder;
        folder.Write(c.file, "");
        platform::SetProgramFolder(folder.Path());
        const std::optional<fs::path> found = FindCodeGenerator();
        EXPECT_EQ(found.has_value(), c.found) << c.file;
        if (found) {
            // The path comes back as spelled on disk: "dll/TOLLEN.exe", not the "DLL/tollen.Exe"
            // that was asked for.
            EXPECT_EQ(*found, folder / c.file);
        }
    }
    platform::SetProgramFolder(kept);
}

} // namespace
} // namespace shell

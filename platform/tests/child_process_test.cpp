/*
 * Starts small shell scripts in a temporary folder to check how ChildProcess reports a program
 * that runs, one that has ended and one that cannot be started.
 */
#include "platform/child_process.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The permissions are a parameter so that a test can also make a script without the execute bit.
fs::path Script(TemporaryFolder& folder, const char* name, const std::string& body, fs::perms perms)
{
    folder.Write(name, "#!/bin/sh\n" + body);
    fs::permissions(folder / name, perms);
    return folder / name;
}

TEST(ChildProcessTest, WaitReturnsOnlyAfterTheProgramEnded)
{
    TemporaryFolder folder;
    // Arguments would show in the file: the program gets none.
    const fs::path program = Script(folder, "helper", "sleep 0.2\necho \"$#\" > \"$(dirname \"$0\")/done\"\n",
                                    fs::perms::owner_all);
    ChildProcess child;
    ASSERT_TRUE(child.Start(program));
    // The script's sleep keeps it alive long enough to be seen running here.
    EXPECT_TRUE(child.Running());
    child.Wait();
    EXPECT_FALSE(child.Running());
    // The script writes this file last, so finding it shows that Wait did not return early; the 0
    // is its argument count.
    EXPECT_EQ(folder.Read("done"), "0\n");
    EXPECT_TRUE(child.TryWait());
}

TEST(ChildProcessTest, TryWaitSeesTheEnd)
{
    TemporaryFolder folder;
    ChildProcess child;
    ASSERT_TRUE(child.Start(Script(folder, "quick", "exit 3\n", fs::perms::owner_all)));
    // Polls until the end is seen; the exit code 3 shows that a failing program counts as ended
    // too.
    while (!child.TryWait()) {
    }
    EXPECT_FALSE(child.Running());
}

TEST(ChildProcessTest, AProgramThatCannotRunDoesNotStart)
{
    TemporaryFolder folder;
    const fs::path cases[] = {
        folder / "missing",
        Script(folder, "plain", "exit 0\n", fs::perms::owner_read | fs::perms::owner_write),
        folder.Path(), // a folder
    };
    for (const fs::path& program : cases) {
        ChildProcess child;
        EXPECT_FALSE(child.Start(program)) << program;
        EXPECT_FALSE(child.Running());
    }
}

} // namespace
} // namespace platform

/*
 * Runs the file tests and folder creation against real files in a temporary folder that each test
 * makes for itself. The names asked for often differ from those on disk in case or separator, so
 * the resolver is covered along with the checks.
 */
#include "paths/file_checks.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;
namespace fs = std::filesystem;

TEST(FileChecksTest, FileExistsOnlyForReadableFiles)
{
    platform::TemporaryFolder folder;
    folder.Write("Src/Main.asm", "");
    const std::string root = folder.Path().string();
    EXPECT_TRUE(FileExists(root + "/Src/Main.asm"));
    EXPECT_TRUE(FileExists(root + "\\SRC\\main.ASM"));
    // A folder exists but is no regular file, so it doesn't count.
    EXPECT_FALSE(FileExists(root + "/Src"));
    EXPECT_FALSE(FileExists(root + "/Src/none.asm"));
}

TEST(FileChecksTest, IsOutOfDateUnlessTheFirstIsOlder)
{
    platform::TemporaryFolder folder;
    const auto now = fs::file_time_type::clock::now();
    const auto older = folder.Write("older.asm", "");
    const auto newer = folder.Write("newer.bin", "");
    const auto same = folder.Write("same.bin", "");
    // Times are set by hand, since files written one after another could show the same time.
    fs::last_write_time(older, now - std::chrono::hours(1));
    fs::last_write_time(newer, now);
    fs::last_write_time(same, now);
    // This name is formed but never written, which gives the cases with an unreadable status.
    const std::string missing = (folder / "missing.bin").string();
    struct Case {
        std::string first, second;
        bool outOfDate;
    };
    const Case cases[] = {
        {older, newer, false},
        {newer, older, true},
        {newer, same, true}, // equal times: not older
        {older, missing, true},
        {missing, newer, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOutOfDate(c.first, c.second), c.outOfDate) << c.first << " vs " << c.second;
}

TEST(FileChecksTest, CreatesOneFolderLevelAndReusesACaseVariant)
{
    platform::TemporaryFolder folder;
    const std::string root = folder.Path().string();
    EXPECT_TRUE(CreateFolderOf(root + "/New/file.asm"));
    EXPECT_TRUE(fs::is_directory(folder / "New"));
    EXPECT_TRUE(CreateFolderOf(root + "\\NEW\\other.asm")); // the existing folder, no twin
    EXPECT_FALSE(fs::exists(folder / "NEW"));
    // Neither "a" nor "b" exists, and creating "b" fails without its parent.
    EXPECT_FALSE(CreateFolderOf(root + "/a/b/file.asm"));   // one level only

    std::string created;
    EXPECT_TRUE(CreateSubfolder(root + "/New/main.asm", "OBJ", &created));
    EXPECT_EQ(created, root + "/New/OBJ");
    EXPECT_TRUE(CreateSubfolder(root + "/new/main.asm", "obj", &created));
    // Asked for as "new" and "obj", yet the path received has the spelling on disk, which shows
    // that the first folder was used again.
    EXPECT_EQ(created, root + "/New/OBJ");
}

} // namespace

#include "platform/atomic_file.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, ReplacesTheTargetAndLeavesNoTemporary)
{
    platform::TemporaryFolder folder;
    folder.Write("out.bin", "old");
    fs::permissions(folder / "out.bin", fs::perms(0640));
    std::string error;
    EXPECT_TRUE(platform::WriteFileAtomically(folder / "out.bin", std::string("new\0\r\n", 6), &error)) << error;
    EXPECT_EQ(folder.Read("out.bin"), std::string("new\0\r\n", 6));
    EXPECT_EQ(fs::status(folder / "out.bin").permissions(), fs::perms(0640));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"out.bin"});
}

TEST(AtomicFileTest, UncommittedWriterLeavesTheTargetUntouched)
{
    platform::TemporaryFolder folder;
    folder.Write("keep.txt", "old");
    {
        platform::AtomicFileWriter writer(folder / "keep.txt");
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_TRUE(writer.Write("partial"));
    }
    EXPECT_EQ(folder.Read("keep.txt"), "old");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"keep.txt"});
}

TEST(AtomicFileTest, WritingThroughALinkKeepsTheLink)
{
    platform::TemporaryFolder folder;
    folder.Write("real.ini", "old");
    fs::create_symlink(folder / "real.ini", folder / "link.ini");
    EXPECT_TRUE(platform::WriteFileAtomically(folder / "link.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.ini"));
    EXPECT_EQ(folder.Read("real.ini"), "new");
}

TEST(AtomicFileTest, FailureIsReportedWithAReason)
{
    platform::TemporaryFolder folder;
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically(folder / "missing/out.bin", "x", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    platform::AtomicFileWriter writer(folder / "missing/out.bin");
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Write("x"));
    EXPECT_FALSE(writer.Commit());

    // The rename over a folder fails after every write succeeded.
    fs::create_directory(folder / "taken");
    folder.Write("taken/inside", "");
    EXPECT_FALSE(platform::WriteFileAtomically(folder / "taken", "x", &error));
    EXPECT_NE(error.find("Cannot replace"), std::string::npos) << error;
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"taken"});
}

} // namespace

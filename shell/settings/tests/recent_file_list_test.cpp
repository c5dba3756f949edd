/*
 * Checks the order of the recent file list and what reaches the state file, both for a list of its
 * own and for the shared one. The file tests compare the whole text, so leftover keys and changes
 * to other sections would show.
 */
#include "settings/recent_file_list.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

std::vector<std::string> Entries(const CIdeRecentFileList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetSize(); ++i)
        entries.push_back(list[i]);
    return entries;
}

TEST(RecentFileListTest, AddMovesKnownPathsUpAndDropsTheLast)
{
    CIdeRecentFileList list("RECENT_FILE", "File%d", 3);
    // With three slots the list runs: a; b a; c b a. /P/B.ASM then matches b and moves to the
    // front as B c a, and d pushes out a, leaving d B c.
    for (const char* path : {"/p/a.asm", "/p/b.asm", "/p/c.asm", "/P/B.ASM", "/p/d.lu"})
        list.Add(path);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/d.lu", "/P/B.ASM", "/p/c.asm"}));
    list.Remove(1);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/d.lu", "/p/c.asm", ""}));
}

TEST(RecentFileListTest, RemovedEntryStaysRemovedAfterTheNextWrite)
{
    platform::TemporaryFolder folder;
    folder.Write("VARLO40K.IN2",
                 "[INI]\r\nEDIT_X=8\r\n[RECENT_FILE]\r\nFile1=/p/a.asm\r\nFile2=/p/b.asm\r\nFile3=/p/c.lu\r\n");
    platform::IniFile file(folder / "VARLO40K.IN2");
    CIdeRecentFileList& list = CreateRecentFileList(file);
    EXPECT_EQ(list.GetSize(), 12);
    EXPECT_EQ(list[2], "/p/c.lu");
    // The two paths left move up to File1 and File2. The third slot is now empty, so the write
    // deletes File3; otherwise c.lu would be listed twice at the next start.
    list.Remove(0);
    EXPECT_TRUE(WriteAndDeleteRecentFileList(file));
    EXPECT_EQ(RecentFileList(), nullptr);
    EXPECT_EQ(folder.Read("VARLO40K.IN2"),
              "[INI]\r\nEDIT_X=8\r\n[RECENT_FILE]\r\nFile1=/p/b.asm\r\nFile2=/p/c.lu\r\n");
}

TEST(RecentFileListTest, ClearFirstRewritesTheSection)
{
    platform::TemporaryFolder folder;
    folder.Write("S.IN2", "[RECENT_FILE]\r\nFile1=/old.asm\r\nOther=x\r\n");
    platform::IniFile file(folder / "S.IN2");
    CIdeRecentFileList list("RECENT_FILE", "File%d", 4);
    list.Add("/new.asm");
    EXPECT_TRUE(list.WriteToFile(file, true));
    // Replacing the section also drops Other, a key the list does not own.
    EXPECT_EQ(folder.Read("S.IN2"), "[RECENT_FILE]\r\nFile1=/new.asm\r\n");
}

TEST(RecentFileListTest, ListThatWasNeverCreatedWritesNothing)
{
    platform::TemporaryFolder folder;
    platform::IniFile file(folder / "VARLO40K.IN2");
    // Without a list the call counts as a success and does not create the file.
    EXPECT_TRUE(WriteAndDeleteRecentFileList(file));
    EXPECT_FALSE(std::filesystem::exists(folder / "VARLO40K.IN2"));
}

} // namespace
} // namespace shell

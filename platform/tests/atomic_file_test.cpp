#include "platform/atomic_file.h"
#include "platform/temporary_folder.h"
#include "testsupport/killed_write.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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

// The saved file is still the old one's owner's, with its group and its
// bits, set-id bits included (root may give files away; others keep what
// they can).
TEST(AtomicFileTest, ReplacedFileKeepsOwnerGroupAndBits)
{
    platform::TemporaryFolder folder;
    folder.Write("shared.asm", "old");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((folder / "shared.asm").c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod((folder / "shared.asm").c_str(), 02664), 0);
    struct stat before {};
    ASSERT_EQ(::stat((folder / "shared.asm").c_str(), &before), 0);
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "shared.asm", "new", &error)) << error;
    struct stat after {};
    ASSERT_EQ(::stat((folder / "shared.asm").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (root) {
        EXPECT_EQ(after.st_uid, before.st_uid);
    }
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

// Sync puts the bytes on disk under the temporary name only: the target
// changes at Commit, which stores what was written after the Sync too.
TEST(AtomicFileTest, SyncLeavesTheTargetUntilCommit)
{
    platform::TemporaryFolder folder;
    folder.Write("out.asm", "old");
    {
        platform::AtomicFileWriter dropped(folder / "out.asm");
        EXPECT_TRUE(dropped.Write("lost") && dropped.Sync());
    }
    EXPECT_EQ(folder.Read("out.asm"), "old");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"out.asm"});

    platform::AtomicFileWriter writer(folder / "out.asm");
    EXPECT_TRUE(writer.Write("first ") && writer.Sync());
    EXPECT_EQ(folder.Read("out.asm"), "old");
    EXPECT_TRUE(writer.Write("second") && writer.Commit());
    EXPECT_EQ(folder.Read("out.asm"), "first second");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"out.asm"});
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

    // A folder is never replaced by a file.
    fs::create_directory(folder / "taken");
    folder.Write("taken/inside", "");
    EXPECT_FALSE(platform::WriteFileAtomically(folder / "taken", "x", &error));
    EXPECT_NE(error.find("Cannot replace"), std::string::npos) << error;
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"taken"});
}

// What a user made read-only stays as it is, for root too, and a link to a
// device or FIFO never gets the device replaced by a file.
TEST(AtomicFileTest, ReadOnlyAndSpecialTargetsAreRefused)
{
    platform::TemporaryFolder folder;
    folder.Write("locked.prj", "old");
    fs::permissions(folder / "locked.prj", fs::perms(0444));
    ::mkfifo((folder / "pipe").c_str(), 0666);
    fs::create_symlink("/dev/null", folder / "null.bin");
    fs::create_symlink(folder / "pipe", folder / "pipe.bin");
    for (const char* name : {"locked.prj", "null.bin", "pipe.bin"}) {
        SCOPED_TRACE(name);
        platform::AtomicFileWriter writer(folder / name);
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_FALSE(writer.Write("new"));
        EXPECT_FALSE(writer.Commit());
        EXPECT_EQ(writer.ReadOnly(), std::string_view(name) == "locked.prj");
    }
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically(folder / "locked.prj", "new", &error));
    EXPECT_EQ(error, (folder / "locked.prj").string() +
                         "\n\nThe file is read-only. You must save to a different filename.");
    EXPECT_EQ(folder.Read("locked.prj"), "old");
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"locked.prj", "null.bin", "pipe", "pipe.bin"}));
}

// The temporary name does not grow with the target's, so a file whose name is
// as long as names may be can still be replaced.
TEST(AtomicFileTest, ReplacesAFileWithTheLongestName)
{
    platform::TemporaryFolder folder;
    const std::string name(255, 'n');
    folder.Write(name, "old");
    std::string error;
    EXPECT_TRUE(platform::WriteFileAtomically(folder / name, "new", &error)) << error;
    EXPECT_EQ(folder.Read(name), "new");
}

// A file committed with a time given shows that time, to the nanosecond,
// however much of it the writer still held when the time was given.
TEST(AtomicFileTest, ACommittedFileShowsTheTimeGiven)
{
    platform::TemporaryFolder folder;
    folder.Write("old.bin", "");
    const fs::file_time_type given =
        fs::last_write_time(folder / "old.bin") - std::chrono::hours(3) + std::chrono::nanoseconds(123);
    platform::AtomicFileWriter writer(folder / "module.bin", platform::Durability::kUnsynced);
    ASSERT_TRUE(writer.Write(std::string(size_t{1} << 20, 'x')));
    ASSERT_TRUE(writer.Write("tail"));
    writer.SetModifiedTime(given);
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(fs::last_write_time(folder / "module.bin"), given);
    EXPECT_EQ(fs::file_size(folder / "module.bin"), (size_t{1} << 20) + 4);
}

// The time a file written now shows, as the file system gives it: no file
// written after it shows an earlier one (within one tick of the file
// system's clock, the same). It leaves nothing in the folder; a folder where
// no file can be made gives none.
TEST(AtomicFileTest, NewFileTimeIsNoLaterThanAFileWrittenAfterIt)
{
    platform::TemporaryFolder folder;
    std::vector<std::string> written;
    for (int i = 0; i < 200; ++i) {
        const std::optional<fs::file_time_type> now = platform::NewFileTime(folder.Path());
        ASSERT_TRUE(now);
        written.push_back("later" + std::to_string(1000 + i));
        folder.Write(written.back(), "");
        ASSERT_LE(*now, fs::last_write_time(folder / written.back())) << i;
    }
    EXPECT_EQ(Names(folder.Path()), written);
    EXPECT_FALSE(platform::NewFileTime(folder / "missing"));
}

// A writable file in a folder where no temporary can be made: the write fails
// and the file keeps its bytes; nothing writes into the old file in place.
// Run as a user without rights to the folder (root would pass any folder's
// permissions).
TEST(AtomicFileTest, NoTemporaryMeansAFailureNotADirectWrite)
{
    platform::TemporaryFolder folder;
    folder.Write("ro/data.txt", "old");
    fs::permissions(folder.Path(), fs::perms(0755));
    fs::permissions(folder / "ro/data.txt", fs::perms(0666));
    fs::permissions(folder / "ro", fs::perms(0555));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        std::string error;
        const bool written = platform::WriteFileAtomically(folder / "ro/data.txt", "new", &error);
        const bool named =
            error == "Cannot create a new file in the folder " + (folder / "ro").string() + ": Permission denied";
        ::_exit(written ? 1 : named ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    fs::permissions(folder / "ro", fs::perms(0755));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.Read("ro/data.txt"), "old");
    EXPECT_EQ(Names(folder / "ro"), std::vector<std::string>{"data.txt"});
}

// What killed writers left goes; what a running writer is writing, and every
// name that is not a writer's own, stays.
TEST(AtomicFileTest, TemporariesOfWritersThatEndedAloneAreRemoved)
{
    platform::TemporaryFolder folder;
    folder.Write("out.bin", "old");
    const std::string gone = std::to_string(testsupport::KilledWrite(folder / "out.bin"));
    const std::vector<std::string> left = Names(folder.Path());
    ASSERT_EQ(left.size(), 2u);
    const std::string killed = left.front();
    ASSERT_TRUE(killed.starts_with(".ambrel-" + gone + "-") && killed.ends_with(".tmp")) << killed;
    folder.Write(".ambrel-" + gone + "-1000007.tmp", "cut short");
    platform::AtomicFileWriter running(folder / "running.bin");
    ASSERT_TRUE(running.Write("going on"));
    folder.Write(".ambrel-" + std::to_string(::getppid()) + "-3.tmp", "another process's");

    // Names near the writer's that it never gives.
    const std::vector<std::string> users = {
        killed + ".bak", killed.substr(1), ".ambrel-" + gone + "-0.TMP", ".ambrel-" + gone + "-.tmp",
        ".ambrel--0.tmp", ".ambrel-0" + gone + "-0.tmp", ".ambrel-+" + gone + "-0.tmp", ".ambrel-0-0.tmp",
        ".ambrel-" + gone + "-x.tmp", ".ambrel-" + gone + "-0-1.tmp", ".ambrel-" + gone + "-99999999999.tmp",
    };
    for (const std::string& name : users)
        folder.Write(name, "mine");
    fs::create_directory(folder / (".ambrel-" + gone + "-1000008.tmp"));
    fs::create_symlink(folder / "out.bin", folder / (".ambrel-" + gone + "-1000009.tmp"));
    if (::geteuid() == 0) {
        folder.Write(".ambrel-" + gone + "-1000010.tmp", "another user's");
        ASSERT_EQ(::chown((folder / (".ambrel-" + gone + "-1000010.tmp")).c_str(), 65534, 65534), 0);
    }
    std::vector<std::string> expected = Names(folder.Path());
    std::erase(expected, killed);
    std::erase(expected, ".ambrel-" + gone + "-1000007.tmp");

    platform::RemoveAbandonedTemporaries(folder.Path());
    EXPECT_EQ(Names(folder.Path()), expected);
    EXPECT_EQ(folder.Read("out.bin"), "old");
    EXPECT_TRUE(running.Commit()) << running.Error();
    EXPECT_EQ(folder.Read("running.bin"), "going on");
    // A folder not made yet is no failure.
    EXPECT_NO_THROW(platform::RemoveAbandonedTemporaries(folder / "missing"));
}

} // namespace

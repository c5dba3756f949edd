#include "platform/file_status.h"

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The time a file had plus `seconds`, set behind the cache's back.
void Touch(const fs::path& path, int seconds)
{
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
}

// A status is what the file system says: its time to the nanosecond, its
// size, whether it is a regular file; nothing for a missing file.
TEST(FileStatusTest, IsWhatTheFileSystemSays)
{
    platform::TemporaryFolder folder;
    const fs::path file = folder.Write("a.asm", "NOP\n");
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::nanoseconds(123456789));
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached);
        std::optional<platform::FileStatusCache> cache;
        if (cached)
            cache.emplace();
        const platform::FileStatus status = platform::StatusOf(file.native());
        EXPECT_TRUE(status.found && status.regular);
        EXPECT_EQ(status.size, 4u);
        EXPECT_EQ(status.modified, fs::last_write_time(file));
        EXPECT_EQ(platform::FileModifiedTime(file), fs::last_write_time(file));
        EXPECT_FALSE(platform::StatusOf(folder.Path().native()).regular);
        EXPECT_TRUE(platform::StatusOf(folder.Path().native()).found);
        EXPECT_FALSE(platform::StatusOf((folder / "missing.asm").native()).found);
    }
}

// While a cache is in use, a file is asked for once: a change made behind
// its back is not seen, a write or removal through the platform's writers
// is, and so is a file that was missing when first asked for. Once the
// cache ends, the next question asks again. Another thread asks for itself,
// and its own cache is in use only once the first has ended.
TEST(FileStatusTest, ACacheAsksOncePerFileUntilTheThreadWritesIt)
{
    platform::TemporaryFolder folder;
    const fs::path file = folder.Write("a.asm", "NOP\n");
    const fs::path later = folder / "later.asm";
    const fs::file_time_type first = fs::last_write_time(file);
    {
        const platform::FileStatusCache cache;
        EXPECT_EQ(platform::FileModifiedTime(file), first);
        EXPECT_FALSE(platform::StatusOf(later.native()).found);
        Touch(file, 5);
        folder.Write("later.asm", "NOP\n");
        EXPECT_EQ(platform::FileModifiedTime(file), first);
        EXPECT_TRUE(platform::StatusOf(later.native()).found);
        std::thread([&] {
            const platform::FileStatusCache other; // not in use while the first is
            const std::optional<fs::file_time_type> now = platform::FileModifiedTime(file);
            EXPECT_NE(now, first);
            Touch(file, 5);
            EXPECT_NE(platform::FileModifiedTime(file), now);
        }).join();

        ASSERT_TRUE(platform::WriteFileAtomically(file, "NOP\nNOP\n"));
        EXPECT_EQ(platform::StatusOf(file.native()).size, 8u);
        Touch(file, 5);
        platform::RemoveStaleOutput(file);
        EXPECT_FALSE(platform::StatusOf(file.native()).found);
        folder.Write("a.asm", "NOP\n");
        fs::last_write_time(file, first);
        EXPECT_EQ(platform::FileModifiedTime(file), first);
        Touch(file, 5);
    }
    EXPECT_EQ(platform::FileModifiedTime(file), first + std::chrono::seconds(5));
    // With the first gone, another thread's cache is in use.
    std::thread([&] {
        const platform::FileStatusCache other;
        EXPECT_EQ(platform::FileModifiedTime(file), first + std::chrono::seconds(5));
        Touch(file, 5);
        EXPECT_EQ(platform::FileModifiedTime(file), first + std::chrono::seconds(5));
    }).join();
}

// Opening a file for reading notes its status: the build's next question
// about it asks nothing more.
TEST(FileStatusTest, AReadNotesTheStatusOfTheFileItOpened)
{
    platform::TemporaryFolder folder;
    const fs::path file = folder.Write("a.LIB", "module");
    const platform::FileStatusCache cache;
    ASSERT_TRUE(platform::ReadRegularFile(file).has_value());
    const fs::file_time_type read = fs::last_write_time(file);
    Touch(file, 5);
    EXPECT_EQ(platform::FileModifiedTime(file), read);
    EXPECT_EQ(platform::StatusOf(file.native()).size, 6u);
}

} // namespace

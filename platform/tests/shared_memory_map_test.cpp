#include "platform/shared_memory_map.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {

// A name of this test process alone, so that parallel runs never meet.
std::string TestMapName(const char* what)
{
    return "/ambrel-test-" + std::string(what) + "-" + std::to_string(getpid());
}

bool NameExists(const std::string& name) { return std::filesystem::exists("/dev/shm" + name); }

TEST(SharedMemoryMapTest, AFreshMapIsZeroedAndGoesWithItsObject)
{
    const std::string name = TestMapName("fresh");
    {
        SharedMemoryMap map(name, 4096);
        ASSERT_EQ(map.GetStatus(), SharedMemoryMap::Status::kOk);
        ASSERT_EQ(map.Size(), 4096u);
        EXPECT_EQ(std::string(map.Data(), 4096), std::string(4096, '\0'));
        EXPECT_TRUE(NameExists(name));
    }
    EXPECT_FALSE(NameExists(name));
}

TEST(SharedMemoryMapTest, AHeldMapIsInUseAndALeftoverIsReplaced)
{
    const std::string name = TestMapName("held");
    struct Case {
        bool locked; // the other holder's lock
        SharedMemoryMap::Status expected;
    };
    for (const Case& c : {Case{true, SharedMemoryMap::Status::kInUse}, Case{false, SharedMemoryMap::Status::kOk}}) {
        const int other = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
        ASSERT_GE(other, 0);
        ASSERT_EQ(ftruncate(other, 16), 0);
        if (c.locked)
            ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
        else
            close(other); // a crashed run's leftover: the name stays, nobody holds it
        {
            SharedMemoryMap map(name, 4096);
            EXPECT_EQ(map.GetStatus(), c.expected) << c.locked;
            EXPECT_EQ(map.Data() != nullptr, !c.locked);
        }
        // An in-use map stays its holder's; a replaced one goes with ours.
        EXPECT_EQ(NameExists(name), c.locked);
        if (c.locked) {
            close(other);
            shm_unlink(name.c_str());
        }
    }
}

TEST(SharedMemoryMapTest, ASecondMapOfTheSameNameIsRefusedWhileTheFirstLives)
{
    const std::string name = TestMapName("second");
    SharedMemoryMap first(name, 4096);
    ASSERT_EQ(first.GetStatus(), SharedMemoryMap::Status::kOk);
    SharedMemoryMap second(name, 4096);
    EXPECT_EQ(second.GetStatus(), SharedMemoryMap::Status::kInUse);
    EXPECT_TRUE(NameExists(name)); // the refused one leaves the first's name alone
}

TEST(SharedMemoryMapTest, ANameTheSystemRefusesFailsToCreate)
{
    SharedMemoryMap map("/no/such/folder", 4096);
    EXPECT_EQ(map.GetStatus(), SharedMemoryMap::Status::kCreateFailed);
    EXPECT_EQ(map.Data(), nullptr);
}

} // namespace
} // namespace platform

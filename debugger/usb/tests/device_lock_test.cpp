// The named lock of a USB device: its name, its folder, and that a second
// holder (another process or the same one) is refused.
#include "usb/device_lock.h"

#include "other_process_lock.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace debugger {
namespace {

// Each k gives a lock of its own: 1 is cut to "#ICE1#".
std::string IceName(int k)
{
    return "\\\\?\\usb#vid_5a4e&pid_0ace#ICE" + std::to_string(k) + "#{6f1c2a30}";
}

// Points XDG_RUNTIME_DIR at a folder of the test's own (or unsets it) and puts it back.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const char* value)
    {
        // The old value is copied before the variable is changed, since the pointer from getenv
        // may not outlast that.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        had_ = old != nullptr;
        saved_ = old ? old : "";
        if (value)
            ::setenv("XDG_RUNTIME_DIR", value, 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeFolder()
    {
        if (had_)
            ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    // Tells a variable that was unset from one that was empty, which saved_ alone cannot.
    bool had_;
    std::string saved_;
};

TEST(DeviceLockName, CutBetweenTheHashAndTheBraceAfterCharacterTen)
{
    struct Case {
        std::string device;
        std::string lock;
    };
    // In the first name the '#' at index 7 comes too early, so the cut starts at the one before
    // ICE0 and ends before the '{'. In "usb{0000}#x" the '{' at 3 and the '#' at 9 both come
    // before character 10, so neither is found and the whole name is used.
    const std::vector<Case> cases = {
        {"\\\\?\\usb#vid_5a4e&pid_0ace#ICE0#{6f1c2a30-7b1e-4c55-9a4e-0d3b5e7c9a10}", "#ICE0#"},
        // Without a '#' or a '{' from character 10 on, the whole name.
        {"\\\\?\\usb#vid_5a4e&pid_0ace", "____usb#vid_5a4e&pid_0ace"},
        {"\\\\?\\usb#vid_5a4e&pid_0ace#ICE0#", "____usb#vid_5a4e&pid_0ace#ICE0#"},
        {"usb{0000}#x", "usb_0000_#x"},
        // A '{' before the '#' would make the cut run backwards.
        {"0123456789{ab}#cd{", "0123456789_ab_#cd_"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"a b\tc\x80", "a_b_c_"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceLockName(c.device), c.lock) << c.device;
    // 300 bytes are cut to the longest lock name of 200.
    EXPECT_EQ(DeviceLockName(std::string(300, 'x')).size(), 200u);
}

TEST(DeviceLockFolder, TheRuntimeFolderElseAPrivateOneInTheTemporaryFolder)
{
    platform::TemporaryFolder runtime;
    {
        RuntimeFolder set(runtime.Path().c_str());
        EXPECT_EQ(DeviceLockFolder(), runtime.Path());
        EXPECT_EQ(DeviceLockPath(IceName(1)), runtime.Path() / "ambrel-usb-#ICE1#.lock");
    }
    // The guard above has already put the old value back, so this one saves the real setting and
    // not the test's folder.
    RuntimeFolder unset(nullptr);
    const std::filesystem::path own = DeviceLockFolder();
    // Stops here if no folder was found, as the checks below need a path.
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own, std::filesystem::temp_directory_path() / ("ambrel-" + std::to_string(::geteuid())));
    struct stat status {};
    ASSERT_EQ(::lstat(own.c_str(), &status), 0);
    // Masks off the file type and leaves the permission bits: 0700 has none for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(DeviceLock, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    platform::TemporaryFolder runtime;
    RuntimeFolder set(runtime.Path().c_str());
    std::unique_ptr<DeviceLock> first = DeviceLock::Take(IceName(0));
    ASSERT_NE(first, nullptr);
    DeviceLockRefusal refusal;
    // Refused even within one process, because each Take opens the file anew and flock treats the
    // two openings as separate holders.
    EXPECT_EQ(DeviceLock::Take(IceName(0), &refusal), nullptr);
    EXPECT_TRUE(refusal.heldElsewhere);
    EXPECT_TRUE(refusal.path.empty());
    // Another device means another file. This lock is a temporary and is released at the end of
    // the statement.
    EXPECT_NE(DeviceLock::Take(IceName(1)), nullptr);
    // Closes the descriptor, so the next Take for the same device succeeds.
    first.reset();
    EXPECT_NE(DeviceLock::Take(IceName(0)), nullptr);
}

TEST(DeviceLock, HeldByAnotherProcess)
{
    platform::TemporaryFolder runtime;
    // Set before DeviceLockPath is asked, so that the other process locks the same file that Take
    // will open.
    RuntimeFolder set(runtime.Path().c_str());
    {
        OtherProcessLock other(DeviceLockPath(IceName(0)).string());
        // Makes sure the other process really has the lock, so a failure below is about Take and
        // not the helper.
        ASSERT_TRUE(other.Held());
        EXPECT_EQ(DeviceLock::Take(IceName(0)), nullptr);
    }
    EXPECT_NE(DeviceLock::Take(IceName(0)), nullptr);
}

// A lock file that cannot be made is no holder's: the refusal names the
// file and the system's reason.
TEST(DeviceLock, ALockFileThatCannotBeMadeIsNamedWithItsReason)
{
    platform::TemporaryFolder folders;
    const std::filesystem::path file = folders.Write("runtime", "not a folder");
    const std::filesystem::path lockFolder = folders / "locks";
    // Puts a folder where the lock file should be, so opening it for writing fails.
    std::filesystem::create_directories(lockFolder / "ambrel-usb-#ICE0#.lock");
    struct Case {
        std::filesystem::path runtime;
        std::string reason;
    } const cases[] = {
        {"/nonexistent/run", "No such file or directory"},
        {file, "Not a directory"},
        {lockFolder, "Is a directory"},
    };
    for (const Case& c : cases) {
        RuntimeFolder set(c.runtime.c_str());
        DeviceLockRefusal refusal;
        // Set beforehand to show that Take clears an old answer.
        refusal.heldElsewhere = true;
        EXPECT_EQ(DeviceLock::Take(IceName(0), &refusal), nullptr);
        EXPECT_FALSE(refusal.heldElsewhere) << c.runtime;
        EXPECT_EQ(refusal.path, c.runtime / "ambrel-usb-#ICE0#.lock");
        EXPECT_EQ(refusal.reason, c.reason) << c.runtime;
    }
}

} // namespace
} // namespace debugger

// The named lock of a USB device: keeps a second program instance off an
// ICE in use. An flock on a file named after the device, in the user's
// run-time folder; the kernel drops it when the holder ends, however it ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace debugger {

// The part of a device name that names its lock: from the first '#' at or
// after character 10 up to the first '{' at or after character 10; the
// whole name when either is missing or the '{' comes first. Bytes other
// than [A-Za-z0-9_.#&-] become '_'.
std::string DeviceLockName(std::string_view deviceName);

// $XDG_RUNTIME_DIR; else a folder of the user's own (mode 0700) in the
// temporary folder. Empty when neither is usable.
std::filesystem::path DeviceLockFolder();
std::filesystem::path DeviceLockPath(std::string_view deviceName);

// Why DeviceLock::Take gave no lock.
struct DeviceLockRefusal {
    bool heldElsewhere = false; // another holder has it (in this process too)
    // Else the lock file (or its folder) that could not be made, and the
    // system's reason; empty path when nothing failed.
    std::filesystem::path path;
    std::string reason;
};

class DeviceLock {
public:
    // Nothing when another holder has the lock or the lock file cannot be
    // made; `refusal` then says which.
    static std::unique_ptr<DeviceLock> Take(std::string_view deviceName, DeviceLockRefusal* refusal = nullptr);
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    explicit DeviceLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

} // namespace debugger

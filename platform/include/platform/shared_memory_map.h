// A named shared-memory map that the program creates for one exchange with
// a helper program it starts. The creator holds an exclusive lock on it for
// as long as the object lives, so that a second creator can tell a map in
// use from one a crashed run left behind (the system keeps those).
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class SharedMemoryMap {
public:
    enum class Status {
        kOk,
        kCreateFailed, // the object could not be created
        kInUse,        // another live process holds a map of that name
        kMapFailed,    // it could not be sized or mapped
    };

    // `name` as shm_open takes it ("/NAME"); the map holds `size` zero bytes.
    SharedMemoryMap(std::string name, std::size_t size);
    ~SharedMemoryMap(); // unmaps, and removes the name when this object made it
    SharedMemoryMap(const SharedMemoryMap&) = delete;
    SharedMemoryMap& operator=(const SharedMemoryMap&) = delete;

    Status GetStatus() const { return status_; }
    // Null unless the status is kOk.
    char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    bool CreateExclusive();
    void Release();

    std::string name_;
    std::size_t size_;
    Status status_ = Status::kCreateFailed;
    int fd_ = -1;
    bool owned_ = false; // the name is ours to remove
    char* data_ = nullptr;
};

} // namespace platform

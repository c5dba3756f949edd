#include "platform/shared_memory_map.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {

// True when the existing object of `name` is held by nobody: a leftover of
// a run that ended without removing it.
bool IsLeftover(const std::string& name)
{
    const int fd = shm_open(name.c_str(), O_RDWR, 0);
    if (fd < 0)
        return errno == ENOENT; // gone meanwhile: nothing holds it
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd); // drops the probe's lock too
    return free;
}

} // namespace

SharedMemoryMap::SharedMemoryMap(std::string name, std::size_t size) : name_(std::move(name)), size_(size)
{
    if (!CreateExclusive())
        return;
    if (ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
        status_ = Status::kMapFailed;
        Release();
        return;
    }
    void* view = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (view == MAP_FAILED) {
        status_ = Status::kMapFailed;
        Release();
        return;
    }
    data_ = static_cast<char*>(view);
    status_ = Status::kOk;
}

SharedMemoryMap::~SharedMemoryMap() { Release(); }

bool SharedMemoryMap::CreateExclusive()
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        fd_ = shm_open(name_.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
        if (fd_ >= 0)
            break;
        if (errno != EEXIST) {
            status_ = Status::kCreateFailed;
            return false;
        }
        if (attempt > 0 || !IsLeftover(name_)) {
            status_ = Status::kInUse;
            return false;
        }
        shm_unlink(name_.c_str());
    }
    owned_ = true;
    // Another creator that opened the name between our create and this lock
    // took it for a leftover and holds it now.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        owned_ = false;
        status_ = Status::kInUse;
        Release();
        return false;
    }
    return true;
}

void SharedMemoryMap::Release()
{
    if (data_)
        munmap(data_, size_);
    data_ = nullptr;
    if (owned_)
        shm_unlink(name_.c_str());
    owned_ = false;
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

} // namespace platform

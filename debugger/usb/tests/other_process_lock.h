// Another program instance holding a device's lock: a child process that
// takes the flock and keeps it until the object goes.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace debugger {

class OtherProcessLock {
public:
    explicit OtherProcessLock(const std::string& lockPath)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(release_[1]); // the read below ends when the parent closes its end
            const int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
            const char done = descriptor >= 0 && ::flock(descriptor, LOCK_EX) == 0 ? 1 : 0;
            (void)!::write(ready[1], &done, 1);
            char wait;
            (void)!::read(release_[0], &wait, 1);
            ::_exit(0);
        }
        char locked = 0;
        ::close(release_[0]);
        ::close(ready[1]);
        held_ = child_ > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 1;
        ::close(ready[0]);
    }
    ~OtherProcessLock()
    {
        ::close(release_[1]);
        int status = 0;
        if (child_ > 0)
            ::waitpid(child_, &status, 0);
    }
    bool Held() const { return held_; }

private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool held_ = false;
};

} // namespace debugger

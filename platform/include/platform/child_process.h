// Starting a helper program and waiting for its end. The program is named
// by its path and gets no arguments; no shell and no PATH search take part.
#pragma once

#include <filesystem>
#include <sys/types.h>

namespace platform {

class ChildProcess {
public:
    ChildProcess() = default;
    // An unfinished child is waited for, so that none is left a zombie.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the program could not be started.
    bool Start(const std::filesystem::path& program);
    bool Running() const { return pid_ > 0; }
    // Without blocking: true once the child has ended (or none runs).
    bool TryWait();
    // Blocks until the child has ended.
    void Wait();

private:
    bool Reap(bool block);

    pid_t pid_ = -1;
};

} // namespace platform

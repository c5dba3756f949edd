/*
 * Starts a program with this process's environment and no arguments beyond its name, then collects
 * it with waitpid. One object follows one child at a time, and destroying it blocks until that
 * child has ended.
 */
#include "platform/child_process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

ChildProcess::~ChildProcess() { Wait(); }

bool ChildProcess::Start(const std::filesystem::path& program)
{
    if (Running())
        return false;
    std::string file = program.string();
    char* argv[] = {file.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn (not posix_spawnp) takes the path as it stands.
    if (posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    pid_ = pid;
    return true;
}

bool ChildProcess::Reap(bool block)
{
    if (!Running())
        return true;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid_, &status, block ? 0 : WNOHANG);
        // An error other than EINTR, such as ECHILD, ends the wait too, since asking again would
        // not change it.
        if (done == pid_ || (done < 0 && errno != EINTR)) {
            pid_ = -1;
            return true;
        }
        if (done == 0)
            return false;
    }
}

bool ChildProcess::TryWait() { return Reap(false); }

void ChildProcess::Wait() { Reap(true); }

} // namespace platform

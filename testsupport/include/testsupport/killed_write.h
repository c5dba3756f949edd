// A write cut short by its process's death: what a build killed while it
// writes leaves beside its target.
#pragma once

#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Writes `target` in a child process killed before the write ended; its
// temporary stays behind. The child's id, no longer running.
inline pid_t KilledWrite(const std::filesystem::path& target)
{
    const pid_t child = ::fork();
    if (child == 0) {
        platform::AtomicFileWriter writer(target);
        writer.Write("cut short");
        writer.Flush();
        ::raise(SIGKILL);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    return child;
}

} // namespace testsupport

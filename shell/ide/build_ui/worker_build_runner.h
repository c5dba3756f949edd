// The window's build runner: the work of a build runs on a worker thread
// while the GUI thread keeps handling events (painting, the progress
// dialog's Stop, messages the worker asks for), so the window never freezes.
#pragma once

#include "build_commands/build_hosts.h"

namespace shell {

class BuildProgressRelay;

class WorkerBuildRunner : public BuildRunner {
public:
    explicit WorkerBuildRunner(BuildProgressRelay& progress) : progress_(progress) {}

    // Returns when `work` has ended; an exception of the work comes back here.
    void Run(const std::function<void()>& work) override;

private:
    BuildProgressRelay& progress_;
};

} // namespace shell

/*
 * Holds the run state number, atomic so that threads can share it.
 */
#include "ide_core/run_state.h"

#include <atomic>

namespace shell {
namespace {

std::atomic<int> runState{0};

} // namespace

void SetRunState(int value) { runState.store(value); }

int RunState() { return runState.load(); }

} // namespace shell

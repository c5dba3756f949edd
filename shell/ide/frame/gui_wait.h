// Waiting on the GUI thread without freezing it: events, posted IDE
// notifications and the blocking sends of workers go on being handled.
#pragma once

#include <chrono>
#include <functional>

namespace shell {

// The longest any wait of the exit may take: a thread or a run that does not
// stop within it is left behind.
inline constexpr std::chrono::milliseconds kExitWaitLimit{5000};

// Handles events until `done` answers true or `limit` has passed; answers
// `done`'s last answer.
bool WaitProcessingEvents(const std::function<bool()>& done, std::chrono::milliseconds limit);

} // namespace shell

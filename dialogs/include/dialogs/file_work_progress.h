// The reading of a large file off the GUI thread, behind a progress window
// with Cancel; the window stays painted and the GUI waits in its event loop.
#pragma once

#include "editor/editor_hosts.h"

#include <cstdint>
#include <string_view>

namespace shell {

// Files smaller than this read at once, on the GUI thread: they take but a moment.
inline constexpr uint64_t kBackgroundReadBytes = uint64_t{16} << 20;

// Runs `work` on a worker thread while a modal progress window shows the
// bytes done; Cancel tells the work to stop. Returns once the worker ended:
// false when the user cancelled (even if the work had just finished).
bool RunFileWorkWithProgress(std::string_view text, uint64_t bytes, const editor::FileWork& work);

} // namespace shell

// Runs a step of the start from the event loop once the main window was
// painted, so that the window shows before anything slow.
#pragma once

#include <functional>

class QWidget;

namespace shell {

// Once `window` (shown) was exposed, and so painted, `then` runs from the
// event loop; a window that is never exposed (minimised at once) does not
// hold it back longer than a second. `window` must outlive the wait.
void AfterFirstPaint(QWidget& window, std::function<void()> then);

} // namespace shell

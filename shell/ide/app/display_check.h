// Whether the main window can be shown. Qt ends the process when its
// platform cannot reach a display, so the windowed program asks first and
// says why it cannot start.
#pragma once

namespace shell {

// True when the user chose a platform (QT_QPA_PLATFORM), when the X server
// of DISPLAY answers, or when the session is Wayland's with a display named.
bool DisplayReachable();

// The one line a command line that needs the window prints without a display.
extern const char* const kNoDisplayText;

} // namespace shell

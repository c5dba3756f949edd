#include "ide/app/display_check.h"

#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace shell {
namespace {

bool Named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

bool XServerAnswers()
{
    if (!Named("DISPLAY"))
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

bool WaylandSession()
{
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return Named("WAYLAND_DISPLAY") && session && std::string_view(session) == "wayland";
}

} // namespace

const char* const kNoDisplayText =
    "ambrel: the main window needs a display, and none can be reached (DISPLAY); -a, -e, -d, "
    "-CheckSumVerification and -asmautotest build without one\n";

bool DisplayReachable() { return Named("QT_QPA_PLATFORM") || XServerAnswers() || WaylandSession(); }

} // namespace shell

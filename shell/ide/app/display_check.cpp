#include "ide/app/display_check.h"

#include "ide/app/display_servers.h"
#include "ide/app/platform_plugins.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace shell {
namespace {

// Qt's choice when QT_QPA_PLATFORM names none: X (this build's default),
// after Wayland when the session names Wayland.
std::string DefaultPlatforms()
{
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland");
    return wayland ? "wayland;xcb" : "xcb";
}

// The platform names of a list "a;b:arguments", in the order Qt tries them.
std::vector<std::string> PlatformNames(const std::string& list)
{
    std::vector<std::string> names;
    for (size_t start = 0; start < list.size();) {
        const size_t end = std::min(list.find(';', start), list.size());
        std::string name = list.substr(start, end - start);
        if (!name.empty()) {
            name.resize(std::min(name.find(':'), name.size()));
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            names.push_back(name);
        }
        start = end + 1;
    }
    return names;
}

// Empty when the platform starts; else what was asked of it.
std::string WhyNot(const std::string& name, const std::vector<std::string>& installed)
{
    if (std::find(installed.begin(), installed.end(), name) == installed.end())
        return "no " + name + " plug-in";
    if (name == "xcb")
        return XServerAnswers() ? std::string() : XDisplayNamed();
    if (name.starts_with("wayland")) {
        const WaylandAnswer wayland = AskWaylandServer();
        return wayland.answers ? std::string() : wayland.asked;
    }
    return {}; // offscreen, minimal, vnc, linuxfb, eglfs ...: no server to ask
}

} // namespace

std::string NoDisplayText()
{
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    const bool byUser = chosen && *chosen;
    const std::string list = byUser ? chosen : DefaultPlatforms();
    const std::vector<std::string> installed = InstalledPlatformPlugins();
    std::string asked;
    for (const std::string& name : PlatformNames(list)) {
        const std::string why = WhyNot(name, installed);
        if (why.empty())
            return {};
        asked += (asked.empty() ? "" : ", ") + why;
    }
    if (byUser)
        asked = "QT_QPA_PLATFORM=" + list + (asked.empty() ? " names no platform" : ": " + asked);
    return "ambrel: the main window needs a display, and none can be reached (" + asked
           + "); -a, -e, -d, -CheckSumVerification and -asmautotest build without one\n";
}

} // namespace shell

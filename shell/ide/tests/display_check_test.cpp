// The display check before Qt starts: the platforms Qt would try, each
// asked as its plug-in asks (X by DISPLAY, Wayland by its socket), and the
// line that names what was asked when none can start.
#include "ide/app/display_check.h"
#include "ide/app/display_servers.h"
#include "ide/app/platform_plugins.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace shell::testing {
namespace {

constexpr const char* kVariables[] = {"DISPLAY",          "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                      "QT_QPA_PLATFORM",  "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"};

std::string Line(const std::string& asked)
{
    return "ambrel: the main window needs a display, and none can be reached (" + asked
           + "); -a, -e, -d, -CheckSumVerification and -asmautotest build without one\n";
}

// A Unix socket that listens at `path` while it lives.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        EXPECT_EQ(::listen(fd_, 1), 0);
    }
    ~ListeningSocket() { ::close(fd_); }
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Each test starts from an environment without any of the variables the
// check reads, and gets the test's own back afterwards.
class DisplayCheckTest : public ::testing::Test {
protected:
    DisplayCheckTest()
    {
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name))
                saved_[name] = value;
            ::unsetenv(name);
        }
    }
    ~DisplayCheckTest() override
    {
        for (const char* name : kVariables) {
            const auto found = saved_.find(name);
            found != saved_.end() ? ::setenv(name, found->second.c_str(), 1) : ::unsetenv(name);
        }
    }
    static void Set(const std::map<std::string, std::string>& variables)
    {
        for (const auto& [name, value] : variables)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    // What the check says of a Wayland server that does not answer: its
    // socket when the Wayland plug-in is installed.
    static std::string NoWayland(const std::string& socket)
    {
        const std::vector<std::string> installed = InstalledPlatformPlugins();
        return std::find(installed.begin(), installed.end(), "wayland") != installed.end() ? "Wayland socket " + socket
                                                                                           : "no wayland plug-in";
    }

    platform::TemporaryFolder runtime;

private:
    std::map<std::string, std::string> saved_;
};

// The platforms of QT_QPA_PLATFORM in order, or Qt's own choice; a platform
// that needs no display server starts unasked, and so does a list whose
// first platforms fail.
TEST_F(DisplayCheckTest, ThePlatformsQtWouldTryAreAskedInOrder)
{
    const std::string gone = (runtime / "gone").string();
    const struct {
        std::map<std::string, std::string> variables;
        std::string asked; // empty: the window can start
    } cases[] = {
        {{}, "DISPLAY"},
        {{{"DISPLAY", ":999"}}, "DISPLAY=:999"},
        {{{"QT_QPA_PLATFORM", "xcb"}}, "QT_QPA_PLATFORM=xcb: DISPLAY"},
        {{{"QT_QPA_PLATFORM", "XCB:fontengine=freetype"}, {"DISPLAY", ":999"}},
         "QT_QPA_PLATFORM=XCB:fontengine=freetype: DISPLAY=:999"},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"WAYLAND_DISPLAY", gone}},
         "QT_QPA_PLATFORM=wayland;xcb: " + NoWayland(gone) + ", DISPLAY"},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", runtime.Path().string()}},
         NoWayland((runtime / "wayland-0").string()) + ", DISPLAY"},
        {{{"WAYLAND_DISPLAY", "gone"}, {"XDG_RUNTIME_DIR", runtime.Path().string()}}, NoWayland(gone) + ", DISPLAY"},
        {{{"XDG_SESSION_TYPE", "x11"}}, "DISPLAY"},
        {{{"QT_QPA_PLATFORM", "nosuch"}}, "QT_QPA_PLATFORM=nosuch: no nosuch plug-in"},
        {{{"QT_QPA_PLATFORM", ";"}}, "QT_QPA_PLATFORM=; names no platform"},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, ""},
        {{{"QT_QPA_PLATFORM", "Minimal:enable_fonts"}}, ""},
        {{{"QT_QPA_PLATFORM", "xcb;nosuch;offscreen"}}, ""},
        {{{"QT_QPA_PLATFORM", "wayland;offscreen"}, {"XDG_SESSION_TYPE", "wayland"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.variables));
        for (const char* name : kVariables)
            ::unsetenv(name);
        Set(c.variables);
        EXPECT_EQ(NoDisplayText(), c.asked.empty() ? "" : Line(c.asked));
    }
}

// A Wayland client connects to WAYLAND_DISPLAY (default "wayland-0") in
// XDG_RUNTIME_DIR, to an absolute WAYLAND_DISPLAY, or to the descriptor that
// WAYLAND_SOCKET hands over; a socket file nobody listens at does not answer.
TEST_F(DisplayCheckTest, TheWaylandServerIsAskedAtItsSocket)
{
    const std::string folder = runtime.Path().string();
    const ListeningSocket named(folder + "/wayland-7");
    const ListeningSocket first(folder + "/wayland-0");
    std::optional<ListeningSocket> stale(std::in_place, folder + "/stale");
    stale.reset();
    const struct {
        std::map<std::string, std::string> variables;
        bool answers;
        std::string asked;
    } cases[] = {
        {{{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", folder}}, true, "Wayland socket " + folder + "/wayland-7"},
        {{{"XDG_RUNTIME_DIR", folder}}, true, "Wayland socket " + folder + "/wayland-0"},
        {{{"WAYLAND_DISPLAY", folder + "/wayland-7"}}, true, "Wayland socket " + folder + "/wayland-7"},
        {{{"WAYLAND_DISPLAY", "stale"}, {"XDG_RUNTIME_DIR", folder}}, false, "Wayland socket " + folder + "/stale"},
        {{{"WAYLAND_DISPLAY", "missing"}, {"XDG_RUNTIME_DIR", folder}}, false, "Wayland socket " + folder + "/missing"},
        {{{"WAYLAND_DISPLAY", "wayland-7"}}, false, "Wayland socket wayland-7 without XDG_RUNTIME_DIR"},
        {{{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", "relative"}},
         false,
         "Wayland socket wayland-7 without XDG_RUNTIME_DIR"},
        {{{"WAYLAND_SOCKET", std::to_string(named.Fd())}}, true, "WAYLAND_SOCKET=" + std::to_string(named.Fd())},
        {{{"WAYLAND_SOCKET", "999"}, {"XDG_RUNTIME_DIR", folder}}, false, "WAYLAND_SOCKET=999"},
        {{{"WAYLAND_SOCKET", "three"}}, false, "WAYLAND_SOCKET=three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.variables));
        for (const char* name : kVariables)
            ::unsetenv(name);
        Set(c.variables);
        const WaylandAnswer answer = AskWaylandServer();
        EXPECT_EQ(answer.answers, c.answers);
        EXPECT_EQ(answer.asked, c.asked);
    }
}

} // namespace
} // namespace shell::testing

/*
 * Finds out whether a display server can be reached by connecting to it and hanging up at once. X
 * is tried through libxcb, Wayland through its Unix socket or an inherited descriptor, and the
 * text of what was tried is kept for the caller's message.
 */
#include "ide/app/display_servers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace shell {
namespace {

// Unset and empty variables come out alike, as an empty string.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool SocketAnswers(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that does not fit is refused by the client library too.
    if (path.size() >= sizeof address.sun_path)
        return false;
    // The extra byte is the terminator, for which the size test above left room.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

// A compositor that starts its client hands it a connected descriptor.
bool InheritedSocketOpen(const std::string& number)
{
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(number.c_str(), &end, 10);
    // "7" passes; "", "7x" and "-1" do not.
    if (errno != 0 || end == number.c_str() || *end != '\0' || fd < 0 || fd > INT_MAX)
        return false;
    // F_GETFD just looks, so the descriptor stays open and unread for the real client.
    return ::fcntl(static_cast<int>(fd), F_GETFD) != -1;
}

} // namespace

bool XServerAnswers()
{
    if (Variable("DISPLAY").empty())
        return false;
    // xcb_connect returns an object even on failure, so the error is asked for separately and the
    // object is released either way.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

std::string XDisplayNamed()
{
    const std::string display = Variable("DISPLAY");
    return display.empty() ? "DISPLAY" : "DISPLAY=" + display;
}

WaylandAnswer AskWaylandServer()
{
    // Being set is enough to choose this way, even with an empty value, which then fails as a
    // number.
    if (std::getenv("WAYLAND_SOCKET")) {
        const std::string number = Variable("WAYLAND_SOCKET");
        return {InheritedSocketOpen(number), "WAYLAND_SOCKET=" + number};
    }
    const char* named = std::getenv("WAYLAND_DISPLAY");
    const std::string name = named ? named : "wayland-0";
    if (name.starts_with('/'))
        return {SocketAnswers(name), "Wayland socket " + name};
    const std::string folder = Variable("XDG_RUNTIME_DIR");
    if (!folder.starts_with('/'))
        return {false, "Wayland socket " + name + " without XDG_RUNTIME_DIR"};
    const std::string path = folder + "/" + name;
    return {SocketAnswers(path), "Wayland socket " + path};
}

} // namespace shell

// The display servers a platform plug-in connects to, asked as the plug-in
// would ask them: X by DISPLAY, Wayland by its socket.
#pragma once

#include <string>

namespace shell {

// True when the X server that DISPLAY names accepts a connection.
bool XServerAnswers();

// What the X plug-in asks for: "DISPLAY", with its value when one is named.
std::string XDisplayNamed();

struct WaylandAnswer {
    bool answers = false;
    std::string asked; // the socket (or inherited descriptor) that was tried
};

// Connects as a Wayland client does: to the descriptor WAYLAND_SOCKET hands
// over, else to WAYLAND_DISPLAY (default "wayland-0"), an absolute path or a
// name in XDG_RUNTIME_DIR.
WaylandAnswer AskWaylandServer();

} // namespace shell

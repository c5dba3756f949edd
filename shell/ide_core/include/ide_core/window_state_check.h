// The check of a main window's state bytes (what QMainWindow::saveState
// wrote into a .LC1 file) before the window restores them: the window's own
// restore trusts the values it reads and can crash on one damaged byte.
// Every record is read as the window wrote it (big-endian words, names in
// UTF-16) and must be in range: a known dock area, an orientation, a count
// the bytes can hold, a name of a bar or toolbar the frame has (each once),
// sizes and places a screen can have; nothing may follow the last record.
// Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

struct WindowStateNames {
    std::vector<std::string> bars;     // the dock widgets' object names
    std::vector<std::string> toolbars; // the toolbars' object names
};

// True when `state` holds exactly a main window state of version 0 whose
// records are all in range and name only what `names` has.
bool CheckWindowState(const std::vector<std::uint8_t>& state, const WindowStateNames& names);

} // namespace shell

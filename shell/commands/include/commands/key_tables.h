// The keys of the commands, as tables of key sequences and command ids. The
// frame's global table is translated whatever window is active; the frame
// table is the one the debug layout swaps.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct KeyBinding {
    std::string keys; // "Ctrl+Shift+F9": modifiers, then the key
    int id = 0;
    bool operator==(const KeyBinding&) const = default;
};

using KeyTable = std::vector<KeyBinding>;

// The global keys of the commands the program carries out.
KeyTable GlobalKeyTable();

} // namespace shell

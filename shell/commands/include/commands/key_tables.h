// The keys of the commands, as tables of key sequences and command ids. The
// global table works wherever the focus is in the frame or a floating bar;
// the source-window table only while a source window is active.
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

// The frame's default accelerators.
KeyTable GlobalKeyTable();
// The keys that the source windows' menus show and the global table lacks.
KeyTable SourceWindowKeyTable();

} // namespace shell

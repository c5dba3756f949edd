// The menus as data: each menu bar a list of pop-ups, each pop-up a list of
// command ids with the item's text. The main frame builds its menus from
// these lists, so they can be compared with the design's menus.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct MenuEntry {
    enum Kind { Command, Separator, Popup };
    Kind kind = Command;
    int id = 0;                     // Command
    std::string text;               // Command, Popup: with its '&' mnemonic
    std::string keyText;            // Command: the key shown beside the text, when any
    std::vector<MenuEntry> entries; // Popup

    bool operator==(const MenuEntry&) const = default;
};

using MenuBarList = std::vector<MenuEntry>; // pop-ups

enum MenuResource : int {
    kMainFrameMenu = 158,   // no document window active
    kAssemblyMenu = 284,    // an assembly source window
    kLuMenu = 1522,         // a Lu source window
    kMemoryDumpMenu = 356,  // a memory-dump window
    kContextMenu = 206,     // context menus opened by code: "View-Edit", "View-Simu", "&Bars-Edit", "&Bars-Simu"
};

// The menu bar of a resource; empty for a resource without one.
MenuBarList MenuBarOf(int resource);

// The pop-up whose text is `title` (mnemonic included), or null.
const MenuEntry* FindPopup(const MenuBarList& bar, const std::string& title);

} // namespace shell

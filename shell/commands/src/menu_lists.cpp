#include "commands/menu_lists.h"

#include "build/build_commands.h"
#include "commands/command_ids.h"

namespace shell {
namespace {

MenuEntry Item(int id, std::string text, std::string keyText = {})
{
    return MenuEntry{MenuEntry::Command, id, std::move(text), std::move(keyText), {}};
}

MenuEntry Separator() { return MenuEntry{MenuEntry::Separator, 0, {}, {}, {}}; }

MenuEntry Popup(std::string title, std::vector<MenuEntry> entries)
{
    return MenuEntry{MenuEntry::Popup, 0, std::move(title), {}, std::move(entries)};
}

MenuEntry New() { return Item(ID_FILE_NEW, "&New", "Ctrl+N"); }
MenuEntry Open() { return Item(ID_FILE_OPEN, "&Open...", "Ctrl+O"); }
// Added entries: the project commands have no other way in.
MenuEntry NewProject() { return Item(ID_NEW_PROJECT, "New Project ..."); }
MenuEntry OpenProject() { return Item(ID_OPEN_PROJECT, "Open Project ..."); }
MenuEntry Close() { return Item(ID_FILE_CLOSE, "&Close"); }
MenuEntry Save() { return Item(ID_FILE_SAVE, "&Save", "Ctrl+S"); }
MenuEntry SaveAs() { return Item(ID_FILE_SAVE_AS, "Save &As..."); }
MenuEntry RecentFile() { return Item(ID_FILE_MRU_FILE1, "Recent File"); }
MenuEntry Exit() { return Item(ID_APP_EXIT, "E&xit"); }

MenuEntry WindowPopup()
{
    return Popup("&Window", {Item(ID_WINDOW_CASCADE, "&Cascade"), Item(ID_WINDOW_TILE_HORZ, "&Tile"),
                             Item(ID_WINDOW_ARRANGE, "&Arrange Icons")});
}

MenuEntry HelpPopup() { return Popup("&Help", {Item(ID_APP_ABOUT, "&About Assembly...")}); }

} // namespace

MenuBarList MenuBarOf(int resource)
{
    switch (resource) {
    case kMainFrameMenu:
        return {Popup("&File", {New(), Open(), NewProject(), OpenProject(), Separator(), RecentFile(), Separator(),
                                Exit()}),
                HelpPopup()};
    case kAssemblyMenu:
        return {Popup("&File", {New(), Open(), NewProject(), OpenProject(), Separator(), Close(), Save(), SaveAs(),
                                Separator(), RecentFile(), Separator(), Exit()}),
                WindowPopup(), HelpPopup()};
    case kLuMenu:
        return {Popup("&File", {New(), Open(), NewProject(), OpenProject(), Close(), Save(), SaveAs(), Separator(),
                                Item(ID_CLOSE_PROJECT, "Close Project"), Separator(), RecentFile(), Separator(),
                                Exit()}),
                WindowPopup(), HelpPopup()};
    case kMemoryDumpMenu:
        return {Popup("&File", {New(), Open(), NewProject(), OpenProject(), Close(), Separator(), RecentFile(),
                                Separator(), Exit()}),
                WindowPopup(), HelpPopup()};
    default:
        return {};
    }
}

const MenuEntry* FindPopup(const MenuBarList& bar, const std::string& title)
{
    for (const MenuEntry& entry : bar) {
        if (entry.kind == MenuEntry::Popup && entry.text == title)
            return &entry;
    }
    return nullptr;
}

} // namespace shell

/*
 * Builds the menu bars and context menus as trees of plain entries. Small helpers make the
 * commands, separators and pop-ups; larger ones assemble the pop-ups that several menus share,
 * with a flag where the Lu version differs. MenuBarOf picks the set for a resource number and
 * returns a fresh tree by value, in which FindPopup can then look up a pop-up by its title. No
 * state is kept between calls.
 */
#include "commands/menu_lists.h"

#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"

namespace shell {
namespace {

// The key text is for display only; the working binding is in the key tables, so a changed key has
// to be changed in both places. When it is left out, the entry has no key to show.
MenuEntry Item(int id, std::string text, std::string keyText = {})
{
    return MenuEntry{MenuEntry::Command, id, std::move(text), std::move(keyText), {}};
}

// The braces fill MenuEntry by position, as kind, id, text, key text and children, so a new or
// moved field in that struct affects all three helpers.
MenuEntry Separator() { return MenuEntry{MenuEntry::Separator, 0, {}, {}, {}}; }

// The pop-up takes over its children by value and keeps id 0, since it opens a menu and runs no
// command.
MenuEntry Popup(std::string title, std::vector<MenuEntry> entries)
{
    return MenuEntry{MenuEntry::Popup, 0, std::move(title), {}, std::move(entries)};
}

// The File items are functions so that the menus using them agree on id, label and key. The order
// and the separators are left to each menu.
MenuEntry New() { return Item(ID_FILE_NEW, "&New", "Ctrl+N"); }
MenuEntry Open() { return Item(ID_FILE_OPEN, "&Open...", "Ctrl+O"); }
// Added entries: the project commands have no other way in.
MenuEntry NewProject() { return Item(ID_NEW_PROJECT, "New Project ..."); }
MenuEntry OpenProject() { return Item(ID_OPEN_PROJECT, "Open Project ..."); }
MenuEntry Close() { return Item(ID_FILE_CLOSE, "&Close"); }
MenuEntry Save() { return Item(ID_FILE_SAVE, "&Save", "Ctrl+S"); }
MenuEntry SaveAs() { return Item(ID_FILE_SAVE_AS, "Save &As..."); }
// One entry stands for the recent files and carries the first id of their range. That range runs
// to ID_FILE_MRU_LAST, 57616 + 12 - 1 = 57627.
MenuEntry RecentFile() { return Item(ID_FILE_MRU_FILE1, "Recent File"); }
MenuEntry Exit() { return Item(ID_APP_EXIT, "E&xit"); }

MenuEntry WindowPopup()
{
    // The plain Tile item sends the horizontal tiling command; the vertical one has no item here.
    return Popup("&Window", {Item(ID_WINDOW_CASCADE, "&Cascade"), Item(ID_WINDOW_TILE_HORZ, "&Tile"),
                             Item(ID_WINDOW_ARRANGE, "&Arrange Icons")});
}

MenuEntry HelpPopup() { return Popup("&Help", {Item(ID_APP_ABOUT, "&About Assembly...")}); }

// The Edit pop-up; the Lu menu has no Find in Files and its own spelling of
// the bookmark toggle.
MenuEntry EditPopup(bool lu)
{
    // The list is built in three steps because the optional item belongs in the middle, between
    // Find and Replace. These nine entries are followed by six more, so the assembly menu gets 16
    // and the Lu menu 15.
    std::vector<MenuEntry> entries{Item(ID_EDIT_UNDO, "&Undo", "Ctrl+Z"),     Item(ID_EDIT_REDO, "&Redo", "Ctrl+Y"),
                                   Separator(),
                                   Item(ID_EDIT_CUT, "Cu&t", "Ctrl+X"),       Item(ID_EDIT_COPY, "&Copy", "Ctrl+C"),
                                   Item(ID_EDIT_PASTE, "&Paste", "Ctrl+V"),   Item(ID_EDIT_SELECT_ALL, "&Select All", "Ctrl+A"),
                                   Separator(),
                                   Item(ID_EDIT_FIND, "&Find...", "Ctrl+F")};
    if (!lu)
        entries.push_back(Item(ID_FIND_IN_FILES, "F&ind in Files"));
    // The elements of a braced list are const, so the loop takes a copy of each and moves that
    // copy into the vector. The other pop-ups that append items do the same.
    for (MenuEntry entry : {Item(ID_EDIT_REPLACE, "R&eplace...", "Ctrl+H"), Separator(),
                            Item(ID_PREV_BOOKMARK, "Prev BookMark", "Shift+F2"),
                            Item(ID_NEXT_BOOKMARK, "Next BookMark", "F2"),
                            Item(ID_TOGGLE_BOOKMARK, lu ? "Toggle BoolMark" : "Toggle BookMark", "Ctrl+F2"),
                            Item(ID_CLEAR_BOOKMARKS, "Clear BookMarks", "Ctrl+Shift+F2")})
        entries.push_back(std::move(entry));
    return Popup("&Edit", std::move(entries));
}

MenuEntry PrevError() { return Item(ID_PREV_ERROR, "&Prev Error", "Shift+F4"); }
MenuEntry NextError() { return Item(ID_NEXT_ERROR, "&Next Error", "F4"); }

// Added: the run window's LCD simulator items have no other way in.
MenuEntry LcdSimulatorPopup()
{
    return Popup("LCD Simulator", {Item(ID_LCD_DISABLE, "Disable"),
                                   Item(ID_LCD_REFRESH_250MS, "Refresh LCD per 250ms (Destroy real time performance)"),
                                   Item(ID_LCD_REFRESH_AT_STOP, "Refresh LCD at ICE stop"), Separator(),
                                   Item(ID_DUAL_CPU_0, "Dual CPU 0"), Item(ID_DUAL_CPU_1, "Dual CPU 1")});
}

// Debug Windows and the LCD simulator are pop-ups inside this one. FindPopup looks at the top
// level of a list only, so it does not find them in a menu bar.
MenuEntry AssemblyViewPopup()
{
    return Popup("&View", {Item(ID_VIEW_WORKSPACE, "Wor&kspace", "Alt+0"), Item(ID_VIEW_OUTPUT, "&Output", "Alt+2"),
                           Popup("&Debug Windows", {Item(ID_VIEW_WATCH, "&Watch", "Alt+3"),
                                                    Item(ID_VIEW_CALL_STACK, "&Call Stack", "Alt+7"),
                                                    Item(ID_VIEW_MEMORY, "&Memory", "Alt+6"),
                                                    Item(ID_VIEW_VARIABLES, "&Variables", "Alt+4"),
                                                    Item(ID_VIEW_REGISTERS, "&Registers", "Alt+5"),
                                                    Item(ID_VIEW_DISASSEMBLY, "&Disassembly", "Alt+8")}),
                           Separator(), PrevError(), NextError(), Separator(),
                           Item(ID_PREV_TRACE, "Prev Trace", "Ctrl+Shift+F3"),
                           Item(ID_NEXT_TRACE, "Next Trace", "Ctrl+F3"), Separator(), Item(ID_VIEW_LCD, "LCD"),
                           LcdSimulatorPopup(), Item(ID_LCD_EDIT, "LCD Edit ..."),
                           Item(ID_BMP_EDIT, "&BMP Edit ...")});
}

// The Debug pop-up's items from Build to Breakpoint, which both menus share.
std::vector<MenuEntry> DebugRunItems(bool lu)
{
    // The flag changes nothing but the Download label. The list ends in a command, not a
    // separator, so callers can append further breakpoint items to the same group.
    return {Item(ID_BUILD, "&Build", "F7"),
            Item(ID_DOWNLOAD, lu ? "&Download" : "&Download ...", "F8"),
            Separator(),
            Item(ID_DEBUG_RESET, "&Reset", "Ctrl+F5"),
            Item(ID_DEBUG_GO, "&Go", "F5"),
            Item(ID_DEBUG_BREAK, "&Break", "F5"),
            Item(ID_STOP_DEBUGGING, "Stop &Debugging", "Shift+F5"),
            Separator(),
            Item(ID_STEP_INTO, "&Single", "F11"),
            Item(ID_STEP_OVER, "Step &Over", "F10"),
            Item(ID_STEP_OUT, "Step O&ut", "Shift+F11"),
            Item(ID_RUN_TO_CURSOR, "Run to &Cursor", "Ctrl+F10"),
            Separator(),
            Item(ID_PC_TO_CURSOR, "PC to Cursor", "F12"),
            Separator(),
            Item(ID_TOGGLE_BREAKPOINT, "&Breakpoint", "F9")};
}

// Added: the emulator's option commands have no other way in.
void AppendEmulatorOptions(std::vector<MenuEntry>& entries)
{
    // The leading separator sets the options apart from what is already there, so the list passed
    // in should be non-empty and end in a command, as it does for both callers. The print port
    // option is not among these; it sits in the Output pop-ups.
    for (MenuEntry entry :
         {Separator(), Item(ID_RD_SWBRK_DISABLE, "Disable S/W Break"), Item(ID_RD_SWBRK_DETECT, "Detect Read S/W Break"),
          Item(ID_RD_SWBRK_BYPASS, "Bypass Read S/W Break"), Item(ID_EV_POWER_CLOSE, "Close E.V. Power"),
          Item(ID_EV_POWER_3V3, "Support E.V. 3.3V"), Item(ID_EV_POWER_5V0, "Support E.V. 5.0V"),
          Item(ID_OPTIMIZATION_DISABLE, "Disable Optimizations"), Item(ID_OPTIMIZATION_ENABLE, "Enable Optimizations"),
          Item(ID_EV_CLOCK_CONTROL, "E.V. Clock Control")})
        entries.push_back(std::move(entry));
}

MenuEntry AssemblyDebugPopup()
{
    // The shared run items come first, then the assembly menu's own tools, then the emulator
    // options. Each step appends at the end, so the order of the calls is the order on screen.
    std::vector<MenuEntry> entries = DebugRunItems(false);
    // Added: RAM Break, Reset Option and Search Lable have no other way in.
    for (MenuEntry entry : {Item(ID_BREAKPOINTS, "Breakpoints ...", "Alt+F9"), Item(ID_REGISTER_BREAK, "RAM Break"),
                            Item(ID_RESET_OPTION, "Reset Option"), Item(ID_SEARCH_SYMBOL, "Search Lable"),
                            Item(ID_FILL_RAM, "Fill R&AM"),
                            Separator(), Item(ID_ANIMATE_SINGLE, "Animate Single"),
                            Item(ID_ANIMATE_STEP_OVER, "Animate StepOver"),
                            Item(ID_MIDI_TOOLS, "Midi Tools  ", "Ctrl+M"), Item(ID_FLASH_WRITER, "Flash Writer"),
                            Separator(), Item(ID_FIRMWARE_VERSION, "Show Firware Version")})
        entries.push_back(std::move(entry));
    AppendEmulatorOptions(entries);
    return Popup("&Debug", std::move(entries));
}

MenuEntry LuDebugPopup()
{
    std::vector<MenuEntry> entries = DebugRunItems(true);
    // Removing all breakpoints is offered here, while the breakpoint dialog is in the assembly
    // menu. WaveSplit and Wave Split look alike but send different ids, 32812 and 32814, so
    // neither replaces the other.
    for (MenuEntry entry : {Item(ID_REMOVE_ALL_BREAKPOINTS, "&Removes all breakpoints", "Ctrl+Shift+F9"),
                            Separator(), Item(ID_ZAV2UVI, "&Zav2Uvi"), Item(ID_MLD2MID, "Mld2Mid"),
                            Item(ID_WAVE_SPLIT, "WaveSplit"), Item(ID_SPLIT, "Split"),
                            Item(ID_TOOLS_WAVE_SPLIT, "Wave Split")})
        entries.push_back(std::move(entry));
    AppendEmulatorOptions(entries);
    return Popup("&Debug", std::move(entries));
}

MenuEntry AddPrintPort() { return Item(ID_ADD_PRINT_PORT, "Add Print Port ..."); }

// An addition: no other way leads to the assembly view's Code Generator.
MenuEntry CodeGenerator() { return Item(ID_CODE_GENERATOR, "Code &Generator"); }

// Menu 206: the source view's and the bars' context menus.
MenuBarList ContextMenus()
{
    // Each call makes a new vector, so both source view menus can extend and give away their own
    // copy. It ends in a separator, so the items appended next start a new group directly.
    const auto clipboard = [] {
        return std::vector<MenuEntry>{Item(ID_EDIT_CUT, "Cut"), Item(ID_EDIT_COPY, "Copy"),
                                      Item(ID_EDIT_PASTE, "Paste"), Separator()};
    };
    std::vector<MenuEntry> viewEdit = clipboard();
    for (MenuEntry entry : {Item(ID_GOTO_DEFINITION, "Go to &Definition"), Separator(),
                            Item(ID_TOGGLE_BREAKPOINT, "Insert/Remove Breakpoint"), Separator(),
                            Item(ID_DISPLAY_BINARY, "Display by binary format"), Item(ID_PROPERTIES, "Properties"),
                            CodeGenerator()})
        viewEdit.push_back(std::move(entry));
    std::vector<MenuEntry> viewSimu = clipboard();
    // Compared with View-Edit, this menu adds the watch item at the top and the two cursor
    // commands after the breakpoint toggle.
    for (MenuEntry entry : {Item(ID_ADD_TO_WATCH, "Add to &Watch"), Item(ID_GOTO_DEFINITION, "Go to &Definition"),
                            Separator(), Item(ID_TOGGLE_BREAKPOINT, "Insert/Remove Breakpoint"),
                            Item(ID_PC_TO_CURSOR, "PC to Cursor"), Item(ID_RUN_TO_CURSOR, "Run to Cursor"),
                            Separator(), Item(ID_DISPLAY_BINARY, "Display by binary format"),
                            Item(ID_PROPERTIES, "Properties"), CodeGenerator()})
        viewSimu.push_back(std::move(entry));
    // The titles serve as lookup keys for FindPopup, with the ampersand where there is one:
    // "&Bars-Edit" finds its menu, "Bars-Edit" gives null.
    return {Popup("View-Edit", std::move(viewEdit)), Popup("View-Simu", std::move(viewSimu)),
            Popup("&Bars-Edit", {Item(ID_VIEW_OUTPUT, "Output"), Item(ID_VIEW_WORKSPACE, "Workspace"), Separator(),
                                 Item(ID_VIEW_STANDARD_TOOLBAR, "Standard"), Item(ID_VIEW_BUILD_TOOLBAR, "Build"),
                                 Item(ID_VIEW_EDIT_TOOLBAR, "Edit"), Item(ID_VIEW_DEBUG_TOOLBAR, "Debug"),
                                 Separator(), Item(ID_VIEW_STATUS_BAR, "Status Bar")}),
            Popup("&Bars-Simu", {Item(ID_VIEW_OUTPUT, "Output"), Item(ID_VIEW_WATCH, "Watch"),
                                 Item(ID_VIEW_VARIABLES, "Variables"), Item(ID_VIEW_REGISTERS, "Registers"),
                                 Item(ID_VIEW_MEMORY, "Memory"), Item(ID_VIEW_CALL_STACK, "CallStack"),
                                 Item(ID_VIEW_DISASSEMBLY, "Disassembly"), Item(ID_VIEW_WORKSPACE, "Workspace"),
                                 Separator(), Item(ID_VIEW_STANDARD_TOOLBAR, "&Standard"),
                                 Item(ID_VIEW_BUILD_TOOLBAR, "Build"), Item(ID_VIEW_EDIT_TOOLBAR, "&Edit"),
                                 Item(ID_VIEW_DEBUG_TOOLBAR, "&Debug"), Separator(),
                                 Item(ID_VIEW_STATUS_BAR, "&Status Bar")})};
}

} // namespace

// The result belongs to the caller and is rebuilt on every call, so changing it does not affect
// later calls.
MenuBarList MenuBarOf(int resource)
{
    switch (resource) {
    case kMainFrameMenu:
        // This bar has no Close, Save or Edit entries, as they act on a document window.
        return {Popup("&File", {New(), Open(), NewProject(), OpenProject(), Separator(), RecentFile(), Separator(),
                                Exit()}),
                HelpPopup()};
    case kAssemblyMenu:
        return {Popup("&File", {New(), Open(), NewProject(), OpenProject(), Separator(), Close(), Save(), SaveAs(),
                                Separator(), RecentFile(), Separator(), Exit()}),
                EditPopup(false),
                AssemblyViewPopup(),
                AssemblyDebugPopup(),
                // Added: .SIL has no other way in.
                Popup("&Output", {Item(ID_LST_FILE, ".&LST"), Item(ID_GENERATE_SIL, ".&Generate SIL"),
                                  Item(ID_SPLIT, "Splitting"), AddPrintPort()}),
                WindowPopup(),
                HelpPopup()};
    case kLuMenu:
        // Among the bars, this one alone has Close Project. Its View pop-up sends ID_LU_OUTPUT for
        // Output, where the assembly menu sends ID_VIEW_OUTPUT.
        return {Popup("&File", {New(), Open(), NewProject(), OpenProject(), Close(), Save(), SaveAs(), Separator(),
                                Item(ID_CLOSE_PROJECT, "Close Project"), Separator(), RecentFile(), Separator(),
                                Exit()}),
                EditPopup(true),
                Popup("&View", {Item(ID_LU_OUTPUT, "&Output"), PrevError(), NextError()}),
                LuDebugPopup(),
                Popup("&Output", {AddPrintPort()}),
                WindowPopup(),
                HelpPopup()};
    case kContextMenu:
        return ContextMenus();
    case kMemoryDumpMenu:
        // A memory dump window can be closed, but this bar offers no saving or editing.
        return {Popup("&File", {New(), Open(), NewProject(), OpenProject(), Close(), Separator(), RecentFile(),
                                Separator(), Exit()}),
                WindowPopup(), HelpPopup()};
    default:
        return {};
    }
}

// The returned pointer points into the bar, so the bar must outlive it and stay unchanged. Passing
// the result of MenuBarOf directly leaves the pointer dangling once the statement ends.
const MenuEntry* FindPopup(const MenuBarList& bar, const std::string& title)
{
    for (const MenuEntry& entry : bar) {
        // The kind is tested as well, so a command with the same label is passed over. With equal
        // titles the first pop-up wins.
        if (entry.kind == MenuEntry::Popup && entry.text == title)
            return &entry;
    }
    return nullptr;
}

} // namespace shell

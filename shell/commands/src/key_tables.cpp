/*
 * Supplies two tables that pair key sequences with command ids, one for the whole frame and one
 * for source windows. Both are plain data, built anew on each call, and no key sequence occurs in
 * both, so the two can be active together without competing for a key.
 */
#include "commands/key_tables.h"

#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"

namespace shell {

// Two keys may lead to one command, as Ctrl+Tab and Ctrl+F6 do for the next window. F5 carries the
// combined go-or-break id, although the menus show F5 beside separate Go and Break items.
KeyTable GlobalKeyTable()
{
    return {
        {"Alt+0", ID_VIEW_WORKSPACE},
        {"Alt+2", ID_VIEW_OUTPUT},
        {"Alt+3", ID_VIEW_WATCH},
        {"Alt+4", ID_VIEW_VARIABLES},
        {"Alt+5", ID_VIEW_REGISTERS},
        {"Alt+6", ID_VIEW_MEMORY},
        {"Alt+8", ID_VIEW_DISASSEMBLY},
        {"Ctrl+M", ID_MIDI_TOOLS},
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+Tab", ID_NEXT_WINDOW},
        {"Ctrl+F3", ID_NEXT_TRACE},
        {"Ctrl+Shift+F3", ID_PREV_TRACE},
        {"F4", ID_NEXT_ERROR},
        {"Shift+F4", ID_PREV_ERROR},
        {"F5", ID_GO_OR_BREAK},
        {"Ctrl+F5", ID_DEBUG_RESET},
        {"Shift+F5", ID_STOP_DEBUGGING},
        {"F6", ID_NEXT_PANE},
        {"Ctrl+F6", ID_NEXT_WINDOW},
        {"Shift+F6", ID_PREV_PANE},
        {"F7", ID_BUILD},
        {"Alt+F7", ID_PROJECT_SETTINGS},
        {"F8", ID_DOWNLOAD},
        {"F9", ID_TOGGLE_BREAKPOINT},
        {"Alt+F9", ID_BREAKPOINTS},
        {"Ctrl+Shift+F9", ID_REMOVE_ALL_BREAKPOINTS},
        {"F10", ID_STEP_OVER},
        {"Ctrl+F10", ID_RUN_TO_CURSOR},
        {"F11", ID_STEP_INTO},
        {"Shift+F11", ID_STEP_OUT},
        {"F12", ID_PC_TO_CURSOR},
    };
}

// Alt+7 for the call stack belongs here, while its neighbours Alt+6 and Alt+8 are in the global
// table.
KeyTable SourceWindowKeyTable()
{
    return {
        {"Ctrl+Z", ID_EDIT_UNDO},
        {"Ctrl+Y", ID_EDIT_REDO},
        {"Ctrl+X", ID_EDIT_CUT},
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+V", ID_EDIT_PASTE},
        {"Ctrl+A", ID_EDIT_SELECT_ALL},
        {"Ctrl+F", ID_EDIT_FIND},
        {"Ctrl+H", ID_EDIT_REPLACE},
        {"F2", ID_NEXT_BOOKMARK},
        {"Shift+F2", ID_PREV_BOOKMARK},
        {"Ctrl+F2", ID_TOGGLE_BOOKMARK},
        {"Ctrl+Shift+F2", ID_CLEAR_BOOKMARKS},
        {"Alt+7", ID_VIEW_CALL_STACK},
    };
}

} // namespace shell

// The ids of the commands an editor view carries out or its keys lead to,
// valued as the menus and key tables carry them.
#pragma once

namespace editor {

enum ViewCommandId : int {
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_FIND = 57636,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_REPLACE = 57641,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_PREV_BOOKMARK = 310,
    ID_NEXT_BOOKMARK = 311,
    ID_CLEAR_BOOKMARKS = 312,
    ID_TOGGLE_BOOKMARK = 313,
    ID_FIND_IN_FILES = 314,
    ID_NEXT_WINDOW = 32869,
};

} // namespace editor

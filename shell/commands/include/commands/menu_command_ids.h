// Command ids of the source windows' menus, the toolbars and the context
// menus, valued as the menus, key tables and toolbars carry them.
#pragma once

#include "editor/view_command_ids.h"

namespace shell {

// The View commands of the docking bars: index = id - ID_VIEW_BAR_FIRST.
enum BarCommandId : int {
    ID_VIEW_BAR_FIRST = 380,
    ID_VIEW_WORKSPACE = 380,
    ID_VIEW_OUTPUT = 382,
    ID_VIEW_WATCH = 383,
    ID_VIEW_VARIABLES = 384,
    ID_VIEW_REGISTERS = 385,
    ID_VIEW_MEMORY = 386,
    ID_VIEW_CALL_STACK = 387,
    ID_VIEW_DISASSEMBLY = 388,
    ID_VIEW_LU_MEMORY = 389,
    ID_VIEW_LU_VARIABLE = 390,
    ID_VIEW_LU_KEY_DISPLAY = 391,
    ID_VIEW_BAR_LAST = 391,
};

// The toolbar toggles: index = id - ID_VIEW_TOOLBAR_FIRST.
enum ToolbarCommandId : int {
    ID_VIEW_TOOLBAR_FIRST = 1510,
    ID_VIEW_EDIT_TOOLBAR = 1511,
    ID_VIEW_STANDARD_TOOLBAR = 1512,
    ID_VIEW_DEBUG_TOOLBAR = 1514,
    ID_VIEW_BUILD_TOOLBAR = 1516,
    ID_VIEW_TOOLBAR_LAST = 1519,
};

// The editor view's own commands keep the ids the editor gives them.
using editor::ID_CLEAR_BOOKMARKS;
using editor::ID_EDIT_COPY;
using editor::ID_EDIT_CUT;
using editor::ID_EDIT_FIND;
using editor::ID_EDIT_PASTE;
using editor::ID_EDIT_REDO;
using editor::ID_EDIT_REPLACE;
using editor::ID_EDIT_SELECT_ALL;
using editor::ID_EDIT_UNDO;
using editor::ID_FILE_PRINT;
using editor::ID_FIND_IN_FILES;
using editor::ID_NEXT_BOOKMARK;
using editor::ID_PREV_BOOKMARK;
using editor::ID_TOGGLE_BOOKMARK;

enum PaneCommandId : int {
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};

enum DebugCommandId : int {
    ID_STOP_BUILD = 32679,
    ID_DEBUG_RESET = 32776,
    ID_STEP_INTO = 32777,
    ID_STEP_OVER = 32778,
    ID_RUN_TO_CURSOR = 32779,
    ID_DEBUG_GO = 32780,
    ID_STEP_OUT = 32781,
    ID_DEBUG_BREAK = 32782,
    ID_LU_OUTPUT = 32783,
    ID_GO_OR_BREAK = 32784,
    ID_SHOW_NEXT_STATEMENT = 32785,
    ID_TOGGLE_BREAKPOINT = 32787,
    ID_BREAKPOINTS = 32788,
    ID_PC_TO_CURSOR = 32790,
    ID_LST_FILE = 32795,
    ID_PREV_ERROR = 32800,
    ID_NEXT_ERROR = 32801,
    ID_PREV_TRACE = 32803,
    ID_NEXT_TRACE = 32804,
    ID_FILL_RAM = 32808,
    ID_ZAV2UVI = 32810,
    ID_MLD2MID = 32811,
    ID_WAVE_SPLIT = 32812,
    ID_SPLIT = 32813,
    ID_DOWNLOAD = 32825,
    ID_ANIMATE_SINGLE = 32864,
    ID_ANIMATE_STEP_OVER = 32865,
    ID_DISPLAY_BINARY = 32920,
    ID_REMOVE_ALL_BREAKPOINTS = 32931,
    ID_STOP_DEBUGGING = 32939,
    ID_PROPERTIES = 32981,
    ID_MIDI_TOOLS = 32992,
    ID_GOTO_DEFINITION = 33009,
    ID_ADD_TO_WATCH = 33010,
    ID_FLASH_WRITER = 33012,
    ID_FIRMWARE_VERSION = 33013,
    ID_CODE_GENERATOR = 33014,
    ID_PRODUCTION_TEST = 33061,
    ID_ADD_AUDIO_FILES = 33065,
    ID_PROJECT_SETTINGS = 33067,
};

// Tool commands and dialogs the menus reach only through entries of ours.
enum ToolCommandId : int {
    ID_GENERATE_SIL = 32792,
    ID_VIEW_LCD = 32851,
    ID_LCD_EDIT = 32852,
    ID_RESET_OPTION = 32871,
    ID_SEARCH_SYMBOL = 32930,
    ID_BMP_EDIT = 32933,
    ID_REGISTER_BREAK = 32986,
    ID_LCD_DISABLE = 33039,
    ID_LCD_REFRESH_250MS = 33042,
    ID_LCD_REFRESH_AT_STOP = 33043,
    ID_DUAL_CPU_0 = 33047,
    ID_DUAL_CPU_1 = 33048,
};

// The Lu source view's own commands.
enum LuViewCommandId : int {
    ID_LUMO_FORMAT = 32820, // "Lumo Format": the Lu build
    ID_FAST_SAVE = 33053,
};

// The workspace trees' context menus.
enum WorkspaceCommandId : int {
    ID_WORKSPACE_DOCKING_VIEW = 32901,
    ID_WORKSPACE_HIDE = 32902,
    ID_WORKSPACE_OPEN = 32903,
    ID_WORKSPACE_ADD_FILES = 32904,
    ID_WORKSPACE_DELETE = 32905,
    ID_WORKSPACE_BUILD = 32906,
    ID_WORKSPACE_COMPILE = 32907,
    ID_WORKSPACE_SORT_BY_NAME = 32908,
    ID_WORKSPACE_SORT_BY_LOCATION = 32909,
};

} // namespace shell

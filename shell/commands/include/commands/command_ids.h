// Command ids of the application framework and of the main frame (its
// windows, the build and project commands, the option commands), valued as
// the menus and the key tables carry them.
#pragma once

namespace shell {

enum FrameworkCommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FILE1 = 57616, // the recent-file entries follow one by one
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_WINDOW_TILE_VERT = 57652,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_STATUS_BAR = 59393,
    ID_INDICATOR_OVR = 0xE704,
    AFX_IDM_FIRST_MDICHILD = 0xFF00, // the window menu's entries of the child windows
    AFX_IDM_MORE_WINDOWS = 0xFF09,
};

inline constexpr int kRecentFileCount = 12;
inline constexpr int ID_FILE_MRU_LAST = ID_FILE_MRU_FILE1 + kRecentFileCount - 1;
// The window menu lists at most this many child windows.
inline constexpr int kWindowMenuEntries = 9;

enum FrameCommandId : int {
    ID_TOOLS_WAVE_SPLIT = 32814,         // "Wave Split", ours: the only way to vawen's dialog
    ID_FILE_OPEN_PROJECT_DIALOG = 32821, // "Opens an existing project"
    ID_WINDOW_LIST = 32868,              // "Windows .."
    ID_NEXT_WINDOW = 32869,
    ID_RECENT_PROJECT1 = 32890,          // the recent projects, up to 32897
    ID_RECENT_PROJECT_LAST = 32897,
    ID_LU_SAVE_AND_COMPILE = 33062,      // the Lu source view's Save and Compile
};

// The build and project commands.
enum BuildCommandId : int {
    ID_ASSEMBLY = 32770,
    ID_REASSEMBLY_ALL_SET_PROJ = 32771,
    ID_ASSEMBLY_SET_PROJ = 32772,
    ID_TOOL_BUILD = 32773,
    ID_REBUILD_ALL = 32774,
    ID_NEW_PROJECT = 32978,
    ID_CLOSE_PROJECT = 32979,
    ID_BUILD = 32983,
    ID_OPEN_PROJECT = 32987,
};

// The option commands; each keeps its value for the run in the IDE state file.
enum IdeOptionCommand : int {
    ID_EV_CLOCK_CONTROL = 32934,
    ID_RD_SWBRK_DISABLE = 32945,
    ID_RD_SWBRK_DETECT = 32946,
    ID_RD_SWBRK_BYPASS = 32947,
    ID_EV_POWER_CLOSE = 32953,
    ID_EV_POWER_3V3 = 32954,
    ID_EV_POWER_5V0 = 32955,
    ID_ADD_PRINT_PORT = 32980,
    ID_OPTIMIZATION_DISABLE = 32984,
    ID_OPTIMIZATION_ENABLE = 32985,
};

} // namespace shell

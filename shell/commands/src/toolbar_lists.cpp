/*
 * Builds the button lists of the toolbars, chooses which toolbars a frame gets, and finds the
 * picture that belongs to a command. FrameToolbars turns a variant into resource numbers,
 * ToolbarButtonsOf turns a resource number into buttons, ImageButtons numbers the pictures of such
 * a list, and FindMenuImage searches several numbered lists at once. No function keeps state
 * between calls. The order of the buttons carries meaning, because picture numbers come from it.
 */
#include "commands/toolbar_lists.h"

#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"

namespace shell {
namespace {

// ImageButtons knows a separator by its id 0 alone, so a real command must never have that id.
const ToolbarButton kSeparator{0, {}};

// The common start of the three debug toolbars, so a change here reaches all of them. It holds
// nine buttons and two separators, which take the pictures 0 to 8; Watch therefore gets picture 9
// in the longer toolbars.
ToolbarButtons DebugRunButtons()
{
    return {{ID_DEBUG_RESET, "Reset (Ctrl+F5)"},
            {ID_STOP_DEBUGGING, "Stop Debugging (Shift+F5)"},
            {ID_DEBUG_BREAK, "Break (F5)"},
            kSeparator,
            {ID_SHOW_NEXT_STATEMENT, "Show Next Statement"},
            kSeparator,
            {ID_STEP_INTO, "Step Into (F11)"},
            {ID_STEP_OVER, "Step Over (F10)"},
            {ID_STEP_OUT, "Step Out (Shift F11)"},
            {ID_RUN_TO_CURSOR, "Run to Cursor (Ctrl+F10)"},
            {ID_PC_TO_CURSOR, "PC to Cursor (F12)"}};
}

// Takes the first list by value and returns it extended, so calls can be nested and a shared list
// passed as `more` stays unchanged.
ToolbarButtons Append(ToolbarButtons buttons, const ToolbarButtons& more)
{
    buttons.insert(buttons.end(), more.begin(), more.end());
    return buttons;
}

const ToolbarButtons kWatchToMemory{{ID_VIEW_WATCH, "Watch"},
                                    {ID_VIEW_VARIABLES, "Variables"},
                                    {ID_VIEW_REGISTERS, "Registers"},
                                    {ID_VIEW_MEMORY, "Memory"}};

ToolbarButtons BreakpointButtons()
{
    return {{ID_TOGGLE_BREAKPOINT, "Insert/Remove Breakpoint (F9)"},
            {ID_REMOVE_ALL_BREAKPOINTS, "Remove all breakpoints (Ctrl+Shift+F9)"}};
}

} // namespace

// A resource without a case gives an empty list, not an error.
ToolbarButtons ToolbarButtonsOf(int resource)
{
    switch (resource) {
    case kStandardToolbarResource:
        return {{ID_FILE_NEW, "New (Ctrl+N)"},
                {ID_FILE_OPEN, "Open (Ctrl+O)"},
                {ID_FILE_SAVE, "Save (Ctrl+S)"},
                {ID_LU_SAVE_AND_COMPILE, "Save and Compile"},
                kSeparator,
                {ID_ADD_AUDIO_FILES, "Add audio files"},
                {ID_PRODUCTION_TEST, "Production test mode seting"},
                kSeparator,
                {ID_EDIT_CUT, "Cut (Ctrl+X)"},
                {ID_EDIT_COPY, "Copy (Ctrl+C)"},
                {ID_EDIT_PASTE, "Paste (Ctrl+V)"},
                kSeparator,
                {ID_EDIT_REDO, "Redo (Ctrl+Y)"},
                {ID_EDIT_UNDO, "Undo (Ctrl+Z)"},
                kSeparator,
                {ID_APP_ABOUT, "About"},
                kSeparator,
                {ID_FIND_IN_FILES, "Find in Files"}};
    case kEditToolbarResource:
        return {{ID_TOGGLE_BOOKMARK, "Toggle BookMark (Ctrl+F2)"},
                {ID_PREV_BOOKMARK, "Previous BookMark (Shift+F2)"},
                {ID_NEXT_BOOKMARK, "Next BookMark (F2)"},
                {ID_CLEAR_BOOKMARKS, "Clear All BookMarks (Ctrl+Shift+F2)"},
                {ID_EDIT_FIND, "Find (Ctrl+F)"}};
    case kShortDebugToolbarResource:
        return DebugRunButtons();
    case kWatchDebugToolbarResource:
        // The separator is added here because neither shared list has one at the joint.
        return Append(Append(DebugRunButtons(), {kSeparator}), kWatchToMemory);
    case kDebugToolbarResource:
        // The watch toolbar plus five more windows, with no separator before them: 18 buttons,
        // pictures 0 to 17.
        return Append(Append(Append(DebugRunButtons(), {kSeparator}), kWatchToMemory),
                      {{ID_VIEW_CALL_STACK, "Call Stack"},
                       {ID_VIEW_DISASSEMBLY, "Disassembly"},
                       {ID_VIEW_LU_MEMORY, "Lu Memory"},
                       {ID_VIEW_LU_VARIABLE, "Lu Variables"},
                       {ID_VIEW_LU_KEY_DISPLAY, "Lu Key Display Window"}});
    case kBuildToolbarResource:
        return Append({{ID_BUILD, "Build (F7)"},
                       {ID_REBUILD_ALL, "Rebuild All"},
                       {ID_STOP_BUILD, "Stop Build (Ctrl+Break)"},
                       {ID_DOWNLOAD, "Download (F8)"},
                       {ID_DEBUG_GO, "Go (F5)"}},
                      BreakpointButtons());
    case kAssemblyBuildToolbarResource:
        return Append({{ID_ASSEMBLY, "Assembly (F7)"}, {ID_DOWNLOAD, "Download (F8)"}, {ID_DEBUG_GO, "Go (F5)"}},
                      BreakpointButtons());
    case kShortBuildToolbarResource:
        return {{ID_ASSEMBLY, "Assembly (F7)"}, {ID_DOWNLOAD, "Download (F8)"}};
    default:
        return {};
    }
}

// The toolbars come in the order Standard, Edit, Debug, Build. Only the first depends on
// `standardResource`; `variant` picks the last two. Variant 0 has no debug toolbar and the short
// build one, 1 has the short debug and the assembly build one, 2 has the watch debug and the full
// build one. Any other value, negative ones too, gets the full debug and the full build one.
std::vector<FrameToolbar> FrameToolbars(int standardResource, int variant)
{
    std::vector<FrameToolbar> toolbars{{ID_VIEW_STANDARD_TOOLBAR, "Standard", standardResource},
                                      {ID_VIEW_EDIT_TOOLBAR, "Edit", kEditToolbarResource}};
    if (variant != 0) {
        const int debug = variant == 1   ? kShortDebugToolbarResource
                          : variant == 2 ? kWatchDebugToolbarResource
                                         : kDebugToolbarResource;
        toolbars.push_back({ID_VIEW_DEBUG_TOOLBAR, "Debug", debug});
    }
    const int build = variant == 0   ? kShortBuildToolbarResource
                      : variant == 1 ? kAssemblyBuildToolbarResource
                                     : kBuildToolbarResource;
    toolbars.push_back({ID_VIEW_BUILD_TOOLBAR, "Build", build});
    return toolbars;
}

// Separators are left out and use up no number: the ids 5, 0, 8 give the pairs (5, 0) and (8, 1).
// A button inserted in the middle shifts the picture of each later one.
std::vector<ToolbarImageButton> ImageButtons(const ToolbarButtons& buttons)
{
    std::vector<ToolbarImageButton> images;
    int next = 0;
    for (const ToolbarButton& button : buttons) {
        if (button.id != 0)
            images.push_back({button.id, next++});
    }
    return images;
}

// The earliest toolbar wins, and within it the earliest button. The result names the toolbar by
// its position in `toolbars`, so the caller has to keep that order to find the picture again.
std::optional<MenuImageRef> FindMenuImage(const std::vector<std::vector<ToolbarImageButton>>& toolbars, int id)
{
    for (size_t toolbar = 0; toolbar < toolbars.size(); ++toolbar) {
        for (const ToolbarImageButton& button : toolbars[toolbar]) {
            // A button of the command without a picture sends the search on.
            if (button.id == id && button.image != -1)
                return MenuImageRef{static_cast<int>(toolbar), button.image};
        }
    }
    return std::nullopt;
}

} // namespace shell

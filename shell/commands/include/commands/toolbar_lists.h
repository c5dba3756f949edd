// The toolbars as data: each toolbar resource a list of buttons (command id
// and tooltip, id 0 a separator), the toolbars of the frame with their
// window ids and titles, and the search for a command's picture that the
// menus make over the frame's toolbars.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

struct ToolbarButton {
    int id = 0; // 0: a separator
    std::string tip;
    bool operator==(const ToolbarButton&) const = default;
};

using ToolbarButtons = std::vector<ToolbarButton>;

enum ToolbarResource : int {
    kStandardToolbarResource = 1522,
    kEditToolbarResource = 1511,
    kShortDebugToolbarResource = 1513,
    kDebugToolbarResource = 1514,
    kWatchDebugToolbarResource = 1515,
    kBuildToolbarResource = 1516,
    kAssemblyBuildToolbarResource = 1517,
    kShortBuildToolbarResource = 1518,
};

// The buttons of a toolbar resource; empty for an unknown one.
ToolbarButtons ToolbarButtonsOf(int resource);

struct FrameToolbar {
    int windowId = 0; // the id of the View command that toggles it
    std::string title;
    int resource = 0;
};

// The frame's toolbars in creation order for a toolbar variant: Standard,
// Edit, Debug (not for variant 0), Build.
std::vector<FrameToolbar> FrameToolbars(int standardResource, int variant);

// A toolbar's pictures as the menus see them: per button its command and
// the index of its picture in the toolbar's image list (-1 none).
struct ToolbarImageButton {
    int id = 0;
    int image = -1;
};

struct MenuImageRef {
    int toolbar = -1; // index into the searched list
    int image = -1;
    bool operator==(const MenuImageRef&) const = default;
};

// The first toolbar, in the frame's order, whose button of the command has
// a picture; nothing when none has.
std::optional<MenuImageRef> FindMenuImage(const std::vector<std::vector<ToolbarImageButton>>& toolbars, int id);

// The toolbar buttons with their image indices: the pictures follow one
// another, separators take none.
std::vector<ToolbarImageButton> ImageButtons(const ToolbarButtons& buttons);

} // namespace shell

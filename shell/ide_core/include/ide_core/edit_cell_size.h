// The editor's character cell: width and height of one character of the
// editor font in pixels, and the offset at which margin icons are drawn in
// a line. Formed when the main frame is created; the editor views read it.
#pragma once

#include "platform/ini_file.h"

namespace shell {

struct FontCellMetrics {
    int averageCharWidth = 0;
    int height = 0;
    int externalLeading = 0;
};

struct EditCellSize {
    int width = 0;
    int height = 0;
    int lineOffset = 0;
    bool operator==(const EditCellSize&) const = default;
};

// The cell computed from the font, corrected by [INI] EDIT_X and EDIT_Y of
// the IDE state file: EDIT_X counts only within 2 pixels of the computed
// width, EDIT_Y only within 15..34. `frameHeight` is the system's dialog
// frame height, part of the icon offset.
EditCellSize LoadEditCellSize(const FontCellMetrics& font, const platform::IniFile& ideState, int frameHeight);

// Writes the current cell's width to [INI] EDIT_X and/or its height to
// EDIT_Y of the IDE state file, so the next start corrects the font's.
void SaveEditCellSize(bool width, bool height, platform::IniFile& ideState);

// The cell the editor views draw with.
const EditCellSize& CurrentEditCellSize();
void SetCurrentEditCellSize(const EditCellSize& cell);

} // namespace shell

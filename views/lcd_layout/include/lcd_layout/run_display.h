// The LCD layout the run window shows for a program: the bitmap set saved
// beside it (.BMS) when that loads, else its dot layout (.LCD). Qt-free.
#pragma once

#include "lcd_layout/lcd_layouts.h"

#include <string_view>

namespace views {

enum class RunDisplay {
    kNone,    // back to the status layout
    kDotMap,  // the dot lists
    kBitmaps, // the segment bitmaps over the picture
};

// Replaces the set it reads (the layout fields and split with it) only when
// the file loads a layout of some size and zoom; otherwise kNone and the
// layouts stay as they were.
RunDisplay LoadRunDisplayLayouts(LcdLayouts& layouts, std::string_view programPath);

} // namespace views

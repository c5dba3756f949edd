// The LCD layouts that the editor keeps between its runs and that the run
// window's LCD display reads: the dot lists, the segment bitmap set with its
// picture, the COM split and the name of the last file edited.
#pragma once

#include "lcd_layout/bmp_info.h"
#include "lcd_layout/lcd_info.h"
#include "lcd_layout/mono_bitmap.h"

#include <string>

namespace views {

struct LcdLayouts {
    LCD_INFO dots;     // its layout fields serve both modes
    BMP_INFO bitmaps;
    MonoBitmap background;
    ComSplit split;
    std::string rememberedName;
};

// The program's one set, alive for the whole run; GUI thread only.
LcdLayouts& CurrentLcdLayouts();

} // namespace views

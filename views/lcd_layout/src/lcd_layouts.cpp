/*
 * Hands out the one LcdLayouts set its callers share, built on first use.
 */
#include "lcd_layout/lcd_layouts.h"

namespace views {

LcdLayouts& CurrentLcdLayouts()
{
    static LcdLayouts layouts;
    return layouts;
}

} // namespace views

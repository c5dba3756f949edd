/*
 * Maps Qt key codes to the virtual key codes that the views' key handling switches on. Shift+Tab,
 * which Qt reports as Backtab, and the keypad's Enter share the codes of Tab and Return.
 */
#include "line_views/virtual_key_map.h"

#include "line_views/virtual_keys.h"

#include <Qt>

namespace views {

int VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kVkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_PageUp: return kVkPrior;
    case Qt::Key_PageDown: return kVkNext;
    case Qt::Key_End: return kVkEnd;
    case Qt::Key_Home: return kVkHome;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Up: return kVkUp;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Down: return kVkDown;
    // 0 stands for a key without a mapping.
    default: return 0;
    }
}

} // namespace views

/*
 * Decides by plain comparisons of key codes and characters how an edit opens, how it ends and
 * where its text is cut.
 */
#include "inplace_edit/cell_edit_keys.h"

#include "line_views/virtual_keys.h"

namespace views {

bool IsInitialKeyTyped(int key)
{
    return key != kNoInitialKey && key != kVkTab && key != kVkReturn && !(key >= ' ' && key <= kVkDown);
}

bool KeyEndsEdit(int key, int options, bool exitOnNavigationKeys, bool ctrl)
{
    const bool ending = key == kVkPrior || key == kVkNext ||
                        ((options & kEditUpDownEnds) && (key == kVkUp || key == kVkDown)) ||
                        ((options & kEditLeftRightEnds) && (key == kVkLeft || key == kVkRight));
    return ending && (exitOnNavigationKeys || ctrl);
}

std::string_view FirstLineOf(std::string_view text)
{
    // The explicit length 3 keeps the NUL in the set; when nothing is found, npos makes substr()
    // return the whole text.
    return text.substr(0, text.find_first_of(std::string_view("\r\n\0", 3)));
}

} // namespace views

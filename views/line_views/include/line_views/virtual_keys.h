// The key codes the debug views speak among themselves: a view's navigation
// keys and the key that ended an in-place edit. Qt-free.
#pragma once

namespace views {

enum VirtualKey : int {
    kVkTab = 9,
    kVkReturn = 13,
    kVkEscape = 27,
    kVkPrior = 33, // Page Up
    kVkNext = 34,  // Page Down
    kVkEnd = 35,
    kVkHome = 36,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
};

// Page Up through Down arrow: the keys a line view takes before anyone else.
constexpr bool IsNavigationKey(int key) { return key >= kVkPrior && key <= kVkDown; }

} // namespace views

/*
 * Sets the window list's buttons by the number of selected entries and closes the selected
 * windows.
 */
#include "ide_core/window_list_rules.h"

namespace shell {

WindowListButtons WindowListButtonStates(int selectedCount)
{
    WindowListButtons buttons;
    buttons.activate = selectedCount == 1;
    buttons.save = buttons.close = buttons.minimize = selectedCount >= 1;
    buttons.cascade = selectedCount >= 2;
    return buttons;
}

int CloseSelectedWindows(std::span<const int> selectedEntries, const std::function<bool(int entry)>& close)
{
    int closed = 0;
    // Backwards, so with ascending entries a removed one does not shift those still to close. A
    // refusal ends the loop.
    for (auto it = selectedEntries.rbegin(); it != selectedEntries.rend(); ++it) {
        if (!close(*it))
            break;
        ++closed;
    }
    return closed;
}

} // namespace shell

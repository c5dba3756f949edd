/*
 * Lets a command reach an editor view only when its id is in the view's own list; for another id
 * the run answers false and the state is empty, so the caller can pass it on.
 */
#include "ide/source_windows/edit_view_commands.h"

#include "editor/edit_view.h"

#include <algorithm>

namespace shell {
namespace {

bool IsViewCommand(int id)
{
    const std::vector<int>& ids = editor::EditView::CommandIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

bool RunEditViewCommand(editor::EditView& view, int id) { return IsViewCommand(id) && view.OnCommand(id); }

std::optional<CommandState> EditViewCommandState(const editor::EditView& view, int id)
{
    if (!IsViewCommand(id))
        return std::nullopt;
    return CommandState{view.CommandEnabled(id).value_or(false), false};
}

} // namespace shell

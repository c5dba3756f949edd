// The view commands an editor view takes from the command chain: only its
// own ids, so that the others its keys lead to (Find, Replace) go on to the
// frame, which must not offer them here again.
#pragma once

#include "commands/command_target.h"

#include <optional>

namespace editor {
class EditView;
}

namespace shell {

bool RunEditViewCommand(editor::EditView& view, int id);
std::optional<CommandState> EditViewCommandState(const editor::EditView& view, int id);

} // namespace shell

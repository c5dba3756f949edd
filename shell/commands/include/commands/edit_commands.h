// The framework's edit commands, Clear through Redo: the views that edit
// nothing take them and keep them disabled.
#pragma once

#include "editor/view_command_ids.h"

namespace shell {

inline constexpr int kFirstEditCommand = 57632;
inline constexpr int kLastEditCommand = editor::ID_EDIT_REDO;
inline constexpr bool IsEditCommand(int id) { return id >= kFirstEditCommand && id <= kLastEditCommand; }

} // namespace shell

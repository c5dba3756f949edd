// The framework's edit commands, Clear through Redo: the views that edit
// nothing take them and keep them disabled.
#pragma once

#include "commands/command_target.h"
#include "editor/view_command_ids.h"

#include <optional>

namespace shell {

inline constexpr int kFirstEditCommand = 57632;
inline constexpr int kLastEditCommand = editor::ID_EDIT_REDO;
inline constexpr bool IsEditCommand(int id) { return id >= kFirstEditCommand && id <= kLastEditCommand; }

// The state a view that edits nothing answers for a command.
inline std::optional<CommandState> DisabledEditCommand(int id)
{
    return IsEditCommand(id) ? std::optional<CommandState>(CommandState{false, false}) : std::nullopt;
}

// `View` in a debugger bar: while it has the focus the edit commands are
// its own, and disabled.
template <class View>
class EditlessPane : public View, public CommandTarget {
public:
    using View::View;

    bool OnCommand(int id) override { return IsEditCommand(id); }
    std::optional<CommandState> UpdateCommand(int id) override { return DisabledEditCommand(id); }
};

} // namespace shell

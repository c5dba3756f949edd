// The pictures of the toolbar buttons and of the Workspace bar's tabs:
// small drawings of our own, 16 x 16, made once per command.
#pragma once

#include <QIcon>

namespace shell {

// The picture of a command's toolbar button; a null icon for a command
// without one.
QIcon ToolbarPicture(int commandId);
// The picture of a tab of a bar whose style names tab pictures.
QIcon TabPicture(int resource, int index);

} // namespace shell

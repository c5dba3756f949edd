// The program's icon (the frame's window class icon, the About box, the
// child windows' small icons): drawn, so no image file travels with it.
#pragma once

class QIcon;

namespace shell {

const QIcon& AppIcon();

} // namespace shell

// Whether the main window can be shown. Qt ends the process when none of the
// platforms it tries can start, so the windowed program asks first, as Qt
// would, and says why it cannot start.
#pragma once

#include <string>

namespace shell {

// Empty when a platform that Qt would try starts: one that needs no display
// server, or one whose server answers. Otherwise the one line a command line
// that needs the window prints, naming what was asked.
std::string NoDisplayText();

} // namespace shell

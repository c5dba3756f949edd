// Showing a window's file through another template: the file opens with
// the template of a filter extension (".BIN" the memory dump, ".ASM" the
// text editor), the new window takes the old one's place one cascade step
// down and right, and the old window closes.
#pragma once

#include <string_view>

namespace shell {

class CIdeDocManager;
class ChildFrame;

// False, and the old window stays, when the file does not open.
bool ReopenDocInOtherView(CIdeDocManager& manager, ChildFrame& frame, std::string_view extension);

} // namespace shell

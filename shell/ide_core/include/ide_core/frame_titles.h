// The main frame's window title: the base title of the start
// (ReadMainTitles), the build target after it and, as the framework adds it,
// the active document's title.
#pragma once

#include "project/project_lists.h"

#include <string>
#include <string_view>

namespace shell {

// The frame's title: the base title followed by the project's title suffix.
std::string MainTitle(std::string_view baseTitle, const ProjectLists& project);

// The window text: the title, then " - " and the active document's title
// when a document window is active.
std::string FrameWindowText(std::string_view title, std::string_view activeDocumentTitle);

} // namespace shell

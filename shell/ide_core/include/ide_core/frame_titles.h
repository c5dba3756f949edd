// The main frame's window title: "TITLENAME - version" (the family name
// when the device settings file has no TITLENAME), the build target after it
// and, as the framework adds it, the active document's title.
#pragma once

#include "platform/ini_file.h"
#include "project/project_lists.h"

#include <string>
#include <string_view>

namespace shell {

// "%s - %s" of [INI] TITLENAME (or "VARLO40K") and the version text.
std::string BaseWindowTitle(const platform::IniFile& device, std::string_view versionText);

// The frame's title: the base title followed by the project's title suffix.
std::string MainTitle(std::string_view baseTitle, const ProjectLists& project);

// The window text: the title, then " - " and the active document's title
// when a document window is active.
std::string FrameWindowText(std::string_view title, std::string_view activeDocumentTitle);

} // namespace shell

// The caption of the editor's own message boxes (breakpoints, searches).
#pragma once

#include <string_view>

namespace editor {

inline constexpr std::string_view kEditorCaption = "Varlo Tools";

} // namespace editor

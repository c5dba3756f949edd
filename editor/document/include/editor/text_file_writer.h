// Writes a document's lines as the editor stores files: CR LF after every
// line except a last line that is not empty (so an empty last line survives
// the next open). Behind a protected header the text is scrambled. The old
// file is replaced only when everything was written.
#pragma once

#include "editor/line_store.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace editor {

// `header` empty writes plain text. False when the file could not be
// written; the old file is then untouched and `error` is the message for
// the user: the file, the cause and what to do.
bool WriteTextLines(const std::filesystem::path& path, const LineStore& lines, std::string_view header,
                    std::string* error = nullptr);

} // namespace editor

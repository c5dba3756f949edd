// Text through the clipboard and drag and drop: "text/plain" in Unicode
// with LF line ends outside, the document's bytes inside (its encoding
// decides). Line ends that come in stay as they are: the editor breaks
// lines at CR LF, LF and CR alike.
#pragma once

#include "editor/text_encoding.h"

#include <optional>
#include <string>
#include <string_view>

class QMimeData;

namespace editor {

void CopyTextToClipboard(std::string_view text, TextEncoding encoding);
// False, and `text` untouched, when the clipboard holds no text.
bool PasteTextFromClipboard(std::string& text, TextEncoding encoding);
bool IsClipboardTextAvailable();

// The data of a drag; the caller owns it.
QMimeData* TextMimeData(std::string_view text, TextEncoding encoding);
// The text of dropped data; none without "text/plain".
std::optional<std::string> TextFromMimeData(const QMimeData& data, TextEncoding encoding);

} // namespace editor

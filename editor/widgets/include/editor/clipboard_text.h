// Text through the clipboard and drag and drop: "text/plain" in Unicode
// outside, code page 936 bytes with CR LF line ends inside. Text from other
// programs ends its lines with LF alone; those become CR LF, so that they
// stay line breaks in the editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QMimeData;

namespace editor {

void CopyTextToClipboard(std::string_view text);
// False, and `text` untouched, when the clipboard holds no text.
bool PasteTextFromClipboard(std::string& text);
bool IsClipboardTextAvailable();

// The data of a drag; the caller owns it.
QMimeData* TextMimeData(std::string_view text);
// The text of dropped data; none without "text/plain".
std::optional<std::string> TextFromMimeData(const QMimeData& data);

} // namespace editor

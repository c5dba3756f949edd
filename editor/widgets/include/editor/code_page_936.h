// Source text is bytes in code page 936; windows, the clipboard and drops
// speak Unicode. These convert at that border.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace editor {

// A lone lead byte or an undefined pair becomes U+FFFD.
QString DecodeCodePage936(std::string_view bytes);
// A character code page 936 lacks becomes "?".
std::string EncodeCodePage936(const QString& text);

} // namespace editor

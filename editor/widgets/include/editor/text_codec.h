// A document's bytes and the Unicode that windows, the clipboard and drops
// speak, converted in the document's encoding.
#pragma once

#include "editor/text_encoding.h"

#include <QString>

#include <string>
#include <string_view>

namespace editor {

QString DecodeText(std::string_view bytes, TextEncoding encoding);
// A character code page 936 lacks becomes "?".
std::string EncodeText(const QString& text, TextEncoding encoding);
// Bytes that no document vouches for (a history entry): UTF-8 when they
// are valid UTF-8 and not all ASCII, else code page 936.
TextEncoding DetectedEncoding(std::string_view bytes);
// Bytes from another program, in their detected encoding, turned into
// `target`'s, so that no partial character gets into a document.
std::string Transcode(std::string_view bytes, TextEncoding target);

} // namespace editor

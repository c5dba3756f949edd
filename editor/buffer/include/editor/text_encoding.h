// How a document's bytes form characters: code page 936 (a lead byte and the
// byte after it) or UTF-8, chosen per file when it is read. Columns stay
// byte columns; these say where characters start and how wide they show.
#pragma once

#include <string_view>

namespace editor {

enum class TextEncoding { CodePage936, Utf8 };

// The name the status bar shows.
std::string_view EncodingName(TextEncoding encoding);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF, no sequence cut off at the end).
bool IsValidUtf8(std::string_view text);
bool HasNonAscii(std::string_view text);

// Decides a file's encoding from its lines: UTF-8 when every line is valid
// UTF-8 and some byte is not ASCII, else code page 936.
class EncodingDetector {
public:
    void Feed(std::string_view line);
    TextEncoding Result() const { return valid_ && nonAscii_ ? TextEncoding::Utf8 : TextEncoding::CodePage936; }

private:
    bool valid_ = true;
    bool nonAscii_ = false;
};

// The byte length of the character at `column`: 1 for ASCII and for a byte
// that starts no complete character.
int CharLengthAt(std::string_view text, int column, TextEncoding encoding);
// The display columns of the character at `column`: 2 for a code page 936
// pair and for a wide (East Asian) UTF-8 character, else 1.
int CharWidthAt(std::string_view text, int column, TextEncoding encoding);

} // namespace editor

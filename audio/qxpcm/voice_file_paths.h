// Path texts of the QXPCM module. The extension is the text from the last
// "." of the file name (the part after the last separator, '/' or '\').
#pragma once

#include <string>
#include <string_view>

namespace vawen {

std::string GetFileExtension(std::string_view path);
std::string ReplaceFileExtension(std::string_view path, std::string_view extension);
// "dir/name.ext" + "_6k" -> "dir/name_6k.ext".
std::string AppendToFileName(std::string_view path, std::string_view suffix);

} // namespace vawen

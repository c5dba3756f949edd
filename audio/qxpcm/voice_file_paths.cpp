/*
 * Cuts a path in two where its extension starts and builds each public answer from those pieces,
 * as text alone.
 */
#include "qxpcm/voice_file_paths.h"

namespace vawen {
namespace {

size_t ExtensionStart(std::string_view path)
{
    size_t nameStart = path.find_last_of("/\\");
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    size_t dot = path.rfind('.');
    // A dot in a folder name doesn't count: "a.b/c" gives 5, the full length, so its extension is
    // empty.
    return dot == std::string_view::npos || dot < nameStart ? path.size() : dot;
}

} // namespace

std::string GetFileExtension(std::string_view path)
{
    return std::string(path.substr(ExtensionStart(path)));
}

std::string ReplaceFileExtension(std::string_view path, std::string_view extension)
{
    return std::string(path.substr(0, ExtensionStart(path))) + std::string(extension);
}

std::string AppendToFileName(std::string_view path, std::string_view suffix)
{
    size_t at = ExtensionStart(path);
    return std::string(path.substr(0, at)) + std::string(suffix) + std::string(path.substr(at));
}

} // namespace vawen

/*
 * Splits a path so that folder, name and extension joined again give the same path with '/'
 * separators; the two helpers bring a piece into the form needed for joining.
 */
#include "path_split.h"

#include "platform/paths.h"

namespace shell {

PathSplit SplitPathParts(std::string_view path)
{
    std::string slashed = platform::ToForwardSlashes(path);
    PathSplit parts;
    size_t slash = slashed.rfind('/');
    size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    parts.folder = slashed.substr(0, fileStart);
    std::string file = slashed.substr(fileStart);
    // Searched in the file part only, so a dot in a folder name doesn't count. A name such as
    // ".cfg" is all extension.
    size_t dot = file.rfind('.');
    if (dot == std::string::npos) {
        parts.name = file;
    } else {
        parts.name = file.substr(0, dot);
        parts.ext = file.substr(dot);
    }
    return parts;
}

std::string DottedExtension(std::string_view ext)
{
    if (ext.empty() || ext.front() == '.')
        return std::string(ext);
    return "." + std::string(ext);
}

std::string WithTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace shell

// Taking paths apart and putting them together. Input may use '\' or '/';
// answers use '/'. A folder part keeps its trailing '/'. An extension is
// given with or without its leading '.'.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The text after the last separator, or the whole path.
std::string_view GetFileNamePart(std::string_view path);
std::string ChangeFileExt(std::string_view path, std::string_view ext);
inline std::string ChangeFileExtTo(std::string_view path, std::string_view ext)
{
    return ChangeFileExt(path, ext);
}
// The path's folder + subfolder + '/' + its name + the extension,
// e.g. a source's module file <folder>/OBJ/<name>.LIB.
std::string MakeSubdirPath(std::string_view path, std::string_view subfolder, std::string_view ext);
std::string ConcatPaths(std::string_view first, std::string_view second);
// The path's folder + the new name.
std::string ReplaceFileName(std::string_view path, std::string_view name);
// The path's folder with its last `levels` folders removed (trailing '/').
std::string StripDirLevels(std::string_view path, int levels);

// Marks a path that lies in the program folder in the module files' form.
inline constexpr char kProgramFolderMarker = '\x01';
// The rest after `baseFolder` when the path lies in it (names compared
// without case); else, when it lies in the program folder, the marker byte
// followed by the rest; else the path itself.
std::string MakeRelativePath(std::string_view path, std::string_view baseFolder);
// Makes `path` absolute and, when it lies in `folder`, the rest after it.
// When the path has no full form, shows "<path> not found in the path" and
// answers false with `path` unchanged.
bool MakeFolderRelative(std::string& path, std::string_view folder);
// The path's folder without its trailing '/' (the root stays "/").
std::string StripTrailingBackslash(std::string_view path);
// True when the path's extension is one of `exts` (without regard to case).
bool HasExtension(std::string_view path, std::initializer_list<std::string_view> exts);

} // namespace shell

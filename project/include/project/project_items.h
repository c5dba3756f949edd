// The path forms of a project file's items: relative to the project folder,
// "$:" followed by a path below the program folder, or a full path.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The full path of a stored item, found on disk without regard to case when
// the exact name is missing; `\` and `/` are both accepted.
std::string ResolveProjectItem(std::string_view value, std::string_view projectFolder);

// The stored form of a full path: the rest after the project folder (tested
// first), else "$:" and the rest after the program folder, else the path.
// Stored relative forms use `\`, as project files made elsewhere do.
std::string StoredProjectItem(std::string_view path, std::string_view projectFolder);

} // namespace shell

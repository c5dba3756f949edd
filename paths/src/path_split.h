// A path taken apart as the path services see it: folder (with its trailing
// '/'), name and extension (with its '.'). Separators are '/' afterwards.
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct PathSplit {
    std::string folder;
    std::string name;
    std::string ext;
};

PathSplit SplitPathParts(std::string_view path);

// The extension as it is appended: a '.' is put in front when missing.
std::string DottedExtension(std::string_view ext);

// A folder text that ends with '/' (empty stays empty).
std::string WithTrailingSlash(std::string folder);

} // namespace shell

// The LINK list a project build can link: no more modules than the link
// holds, and each module file made by one entry only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// The message that refuses the list, or nothing when it can be built.
std::optional<std::string> RefuseLinkList(const std::vector<std::string>& link);

} // namespace shell

// The full path a named file is opened under, as the window's documents and
// the builds without a window take it.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Found as the user named it (either separator; letters' case where the
// exact name is missing), made absolute and normal.
std::string FullDocumentPath(std::string_view path);

} // namespace shell

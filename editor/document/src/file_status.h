// What the document needs to know of its file on disk.
#pragma once

#include <string>

namespace editor {

// An existing file whose owner may not write it (whoever runs the program).
bool IsReadOnlyFile(const std::string& path);

} // namespace editor

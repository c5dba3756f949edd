// What the document needs to know of its file on disk.
#pragma once

#include <cstdint>
#include <string>

namespace editor {
// The modification time in nanoseconds; kNoFileTime when it can't be examined.
int64_t ModificationTime(const std::string& path);
// An existing file whose owner may not write it (whoever runs the program).
bool IsReadOnlyFile(const std::string& path);

} // namespace editor

// A generated file replaces the old one only at the end of a compile, and the
// rename that does it frees the old file's cached pages on the way: some
// milliseconds for a large .ASM, at the very end. Dropped on a thread of
// their own while the compile goes on, they cost it nothing.
#pragma once

#include <filesystem>

namespace lubrik {

// Drops the cached pages of the file at `path` if there is one; the file and
// its bytes stay as they are.
void DropCachedPages(const std::filesystem::path& path);

} // namespace lubrik

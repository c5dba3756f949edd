// What the document needs to know of its file on disk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace editor {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading bytes; none when it does not open or is not a
// regular file (a folder, a device, a pipe).
FilePtr OpenRegularFile(const std::string& path);
// An existing file whose owner may not write it (whoever runs the program).
bool IsReadOnlyFile(const std::string& path);

} // namespace editor

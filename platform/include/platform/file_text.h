// A whole file read as a text for a large C-string hand-over: its buffer is
// not cleared before the read fills it, a pass over the bytes less than a
// std::string's. From 2 MiB on it lies in whole large pages: on a virtual
// machine every 4 KiB page costs a fault when the read fills it and another
// when the program first reads it (the 100k-line Lu script: tens of ms).
#pragma once

#include "platform/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

namespace platform {

// A file's bytes followed by a zero byte.
class FileText {
public:
    const char* c_str() const { return bytes_ ? bytes_.get() : ""; }
    char* data() { return bytes_.get(); }
    std::size_t size() const { return size_; }

    // What a whole-file read needs; the bytes kept stay as they are.
    void reserve(std::size_t capacity);
    void resize(std::size_t size);
    void append(const char* bytes, std::size_t count);

private:
    LargePageBytes bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0; // without the zero byte
};

// As ReadRegularFile (platform/regular_file.h): nothing when the file does
// not open, is no regular file, is larger than `limit` or cannot be read;
// std::bad_alloc when it is too large for memory.
std::optional<FileText> ReadRegularFileText(const std::filesystem::path& path,
                                            std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());

} // namespace platform

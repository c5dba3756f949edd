// What tells that another program changed a file: its modification time
// and its size, recorded at each load and save.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

struct FileStamp {
    int64_t time = -1; // nanoseconds; -1 unknown
    int64_t size = -1;
    bool Known() const { return time != -1; }
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file now; unknown when it can't be examined.
FileStamp StampOf(const std::string& path);

} // namespace editor

// The breakpoint table: 12 rows of source-line breakpoints and the list of
// the source files they belong to (at most 12). A row is free while its line
// is 0. A plain value: the breakpoint manager guards the one it keeps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace debugger {

inline constexpr int kBreakpointRows = 12;
inline constexpr int kBreakpointFiles = 12;
inline constexpr int kNotInBuild = 0xFFF; // a listed file the build did not use

enum BreakpointType : uint8_t { kSingleBreak = 0, kCountTrigger = 1 };

struct BreakpointRow {
    int file = 0;      // index in the file list
    int line = 0;      // 1-based; 0: the row is free
    int savedLine = 0; // restored when an edit is undone
    bool enabled = false;
    bool hardware = false;
    uint8_t type = kSingleBreak;
    uint8_t slot = 0;  // what the target answered when it placed the row
    uint8_t count = 2; // of a count trigger: 2..255
    uint8_t hits = 0;  // of a count trigger: the stops resumed since it was placed

    bool Used() const { return line != 0; }
    // What the Breakpoints dialog shows as a count trigger's count.
    int HitsLeft() const { return count - hits; }
};

struct BreakpointFile {
    std::string path;
    int sourceIndex = kNotInBuild; // in the build's source file list
};

class BreakpointRows {
public:
    BreakpointRow& Row(int r) { return rows_[static_cast<size_t>(r)]; }
    const BreakpointRow& Row(int r) const { return rows_[static_cast<size_t>(r)]; }
    // The first free row, or -1.
    int FirstFree() const;
    bool Empty() const;

    const std::vector<BreakpointFile>& Files() const { return files_; }
    std::vector<BreakpointFile>& Files() { return files_; }
    // The path's position in the file list without regard to case, or -1.
    int FindFile(std::string_view path) const;
    // The row's file path; empty when its index lists none.
    std::string PathOf(const BreakpointRow& row) const;
    // The build's source-file index of the row's file; kNotInBuild when none.
    int SourceIndexOf(const BreakpointRow& row) const;
    // Drops the files no used row refers to and renumbers the rows; the new count.
    int CompactFiles();
    void Clear();

private:
    std::array<BreakpointRow, kBreakpointRows> rows_{};
    std::vector<BreakpointFile> files_;
};

inline int SourceIndexOrNotInBuild(int index)
{
    return index < 0 ? kNotInBuild : index;
}

// The file name of a listed path: the text after its last '\' or '/'.
std::string_view BreakpointFileName(std::string_view path);

} // namespace debugger

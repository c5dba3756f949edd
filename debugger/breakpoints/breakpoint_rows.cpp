/*
 * Looks up and tidies the breakpoint table, whose rows name their source file by an index into one
 * shared list. Freeing a row leaves its file listed, so CompactFiles drops the unreferenced files
 * and renumbers the rows. An index outside the list gives an empty path or kNotInBuild.
 */
#include "breakpoints/breakpoint_rows.h"

#include "platform/no_case.h"

namespace debugger {

int BreakpointRows::FirstFree() const
{
    for (int r = 0; r < kBreakpointRows; ++r)
        if (!Row(r).Used())
            return r;
    return -1;
}

bool BreakpointRows::Empty() const
{
    for (const BreakpointRow& row : rows_)
        if (row.Used())
            return false;
    return true;
}

int BreakpointRows::FindFile(std::string_view path) const
{
    for (size_t k = 0; k < files_.size(); ++k)
        if (platform::PathEqualsNoCase(files_[k].path, path))
            return static_cast<int>(k);
    return -1;
}

std::string BreakpointRows::PathOf(const BreakpointRow& row) const
{
    return row.file >= 0 && static_cast<size_t>(row.file) < files_.size() ? files_[static_cast<size_t>(row.file)].path
                                                                           : std::string();
}

int BreakpointRows::SourceIndexOf(const BreakpointRow& row) const
{
    return row.file >= 0 && static_cast<size_t>(row.file) < files_.size() ? files_[static_cast<size_t>(row.file)].sourceIndex
                                                                           : kNotInBuild;
}

int BreakpointRows::CompactFiles()
{
    // Here -1 means drop and 0 only means wanted, until the next loop writes the real position.
    // With files A, B, C and used rows on A and C, it ends as 0, -1, 1.
    std::vector<int> newIndex(files_.size(), -1);
    for (const BreakpointRow& row : rows_)
        if (row.Used() && row.file >= 0 && static_cast<size_t>(row.file) < files_.size())
            newIndex[static_cast<size_t>(row.file)] = 0;
    std::vector<BreakpointFile> kept;
    for (size_t k = 0; k < files_.size(); ++k) {
        if (newIndex[k] < 0)
            continue;
        newIndex[k] = static_cast<int>(kept.size());
        kept.push_back(std::move(files_[k]));
    }
    // Free rows keep their old index, which may now name another file.
    for (BreakpointRow& row : rows_)
        if (row.Used() && row.file >= 0 && static_cast<size_t>(row.file) < newIndex.size())
            row.file = newIndex[static_cast<size_t>(row.file)];
    files_ = std::move(kept);
    return static_cast<int>(files_.size());
}

void BreakpointRows::Clear()
{
    files_.clear();
    rows_.fill(BreakpointRow{});
}

std::string_view BreakpointFileName(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    // The result points into the caller's text; a path ending in a slash gives an empty name.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace debugger

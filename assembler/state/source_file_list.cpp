/*
 * Gives each source path a stable index, treating paths that differ only in case as one file.
 */
#include "assembler/source_file_list.h"

#include "platform/no_case.h"
#include "platform/no_case_hash.h"

namespace assembler {

int SourceFileList::Add(std::string_view path)
{
    int found = Find(path);
    if (found >= 0)
        return found;
    paths_.emplace_back(path);
    // The path is appended first, so Count() - 1 is already its index.
    byHash_.emplace(platform::NoCaseHash(path), Count() - 1);
    return Count() - 1;
}

int SourceFileList::Find(std::string_view path) const
{
    // Different paths can share a hash, so each candidate is compared in full.
    const auto [first, last] = byHash_.equal_range(platform::NoCaseHash(path));
    for (auto at = first; at != last; ++at)
        if (platform::EqualsNoCase(paths_[static_cast<size_t>(at->second)], path))
            return at->second;
    return -1;
}

std::string_view SourceFileList::Path(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return paths_[static_cast<size_t>(index)];
}

std::string_view FileNameOnly(std::string_view path)
{
    // Either slash separates folders; a path ending in one yields an empty name.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace assembler

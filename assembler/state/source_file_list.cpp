#include "assembler/source_file_list.h"

#include "platform/no_case.h"

namespace assembler {

int SourceFileList::Add(std::string_view path)
{
    int found = Find(path);
    if (found >= 0)
        return found;
    paths_.emplace_back(path);
    return Count() - 1;
}

int SourceFileList::Find(std::string_view path) const
{
    for (size_t i = 0; i < paths_.size(); ++i)
        if (platform::EqualsNoCase(paths_[i], path))
            return static_cast<int>(i);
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
    size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace assembler

// The paths of the files of the current build; a file's index is its place
// in the list. Kept between builds so that positions can be turned back into
// paths by the editor, the shell and the debugger.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace assembler {

class SourceFileList {
public:
    // The index of an equal path (compared without regard to case), else the
    // index of the newly appended one.
    int Add(std::string_view path);
    int Find(std::string_view path) const; // -1 when absent
    int Count() const { return static_cast<int>(paths_.size()); }
    // The path of an index; empty for an index the list does not hold.
    std::string_view Path(int index) const;
    void Clear()
    {
        paths_.clear();
        byHash_.clear();
    }

private:
    std::vector<std::string> paths_;
    // The indexes by the hash of their path without case, so that a lookup
    // compares only the paths that may be equal: a link adds every module's
    // files, and a project has hundreds.
    std::unordered_multimap<uint32_t, int> byHash_;
};

// The file name without its folder ('\' or '/').
std::string_view FileNameOnly(std::string_view path);

} // namespace assembler

#include "link_list_check.h"

#include "assembler/module_files.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <filesystem>
#include <map>

namespace shell {

namespace {

// The module file an entry is assembled into, as a key under which two
// spellings of one file meet.
std::string ModuleKey(const std::string& source)
{
    const std::filesystem::path plain = std::filesystem::path(platform::ToForwardSlashes(source)).lexically_normal();
    return platform::PathKeyNoCase(assembler::ModuleFilePath(plain).string());
}

std::string Item(const std::string& source, size_t index)
{
    return "[ " + source + " ] from [LINK]->ITEM_" + std::to_string(index + 1);
}

} // namespace

std::optional<std::string> RefuseLinkList(const std::vector<std::string>& link)
{
    if (link.size() > assembler::kMaxLinkedModules)
        return "Too many files at source code : " + std::to_string(link.size()) + "\n\nA project links at most " +
               std::to_string(assembler::kMaxLinkedModules) + " modules.";
    // Two entries of one module file (a file listed twice, or a.asm beside
    // a.s) would overwrite each other's module: no build could link them.
    std::map<std::string, size_t> firstOfModule;
    for (size_t i = 0; i < link.size(); ++i) {
        const auto [first, isNew] = firstOfModule.emplace(ModuleKey(link[i]), i);
        if (isNew)
            continue;
        const size_t earlier = first->second;
        return "The files " + Item(link[earlier], earlier) + " and " + Item(link[i], i) +
               " are both assembled into [ " + assembler::ModuleFilePath(link[i]).string() +
               " ].\n\nA project links each module once: remove one of them from the project.";
    }
    return std::nullopt;
}

} // namespace shell

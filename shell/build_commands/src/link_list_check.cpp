#include "link_list_check.h"

#include "assembler/module_files.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace shell {

namespace {

// The module file an entry is assembled into, as a key under which two
// spellings of one file meet: the nearest folder of it that is there (the
// module folder, else the source's folder, where that will be made) by
// identity, so that a folder reached through a link is the folder itself,
// and the rest of the path without case.
struct ModuleKey {
    int level = 0; // the folder's distance from the module file; 0 none found
    dev_t device = 0;
    ino_t inode = 0;
    std::string rest;

    auto operator<=>(const ModuleKey&) const = default;
};

// A folder's identity, asked once per folder: the modules of a project
// mostly share one.
class FolderIdentities {
public:
    std::optional<std::pair<dev_t, ino_t>> Of(const std::filesystem::path& folder)
    {
        const auto [known, isNew] = identities_.try_emplace(folder.native());
        if (isNew) {
            struct stat status {};
            if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
                known->second.emplace(status.st_dev, status.st_ino);
        }
        return known->second;
    }

private:
    std::map<std::string, std::optional<std::pair<dev_t, ino_t>>> identities_;
};

ModuleKey KeyOf(const std::string& source, FolderIdentities& folders)
{
    const std::filesystem::path plain = std::filesystem::path(platform::ToForwardSlashes(source)).lexically_normal();
    const std::filesystem::path module = assembler::ModuleFilePath(plain);
    std::filesystem::path rest = module.filename();
    std::filesystem::path folder = module.parent_path();
    for (int level = 1; level <= 2; ++level) {
        if (const auto identity = folders.Of(folder))
            return {level, identity->first, identity->second, platform::PathKeyNoCase(rest.string())};
        rest = folder.filename() / rest;
        folder = folder.parent_path();
    }
    return {0, 0, 0, platform::PathKeyNoCase(module.string())};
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
    std::map<ModuleKey, size_t> firstOfModule;
    FolderIdentities folders;
    for (size_t i = 0; i < link.size(); ++i) {
        const auto [first, isNew] = firstOfModule.emplace(KeyOf(link[i], folders), i);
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

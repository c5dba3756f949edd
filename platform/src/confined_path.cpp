/*
 * Joins a relative name to a folder and gives the path only when it stays below that folder. The
 * name is first checked and tidied as text; then both paths are resolved on disk, since a link
 * inside the folder may lead out of it.
 */
#include "platform/confined_path.h"

#include "platform/paths.h"

#include <string>

namespace platform {
namespace {

// Compares whole components, so /a/bc is not inside /a/b although its text starts the same.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end())
            break; // a trailing separator
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& folder, std::string_view name)
{
    const std::string slashed = ToForwardSlashes(name);
    if (slashed.empty() || slashed.front() == '/' || (slashed.size() >= 2 && slashed[1] == ':'))
        return std::nullopt;
    std::string relative;
    size_t begin = 0;
    while (begin <= slashed.size()) {
        size_t end = slashed.find('/', begin);
        if (end == std::string::npos)
            end = slashed.size();
        const std::string_view part(slashed.data() + begin, end - begin);
        if (part == "..")
            return std::nullopt;
        // Empty and "." parts drop out: "a//./b" becomes "a/b", and "./" leaves nothing, which is
        // refused below.
        if (!part.empty() && part != ".") {
            if (!relative.empty())
                relative += '/';
            relative += part;
        }
        begin = end + 1;
    }
    if (relative.empty())
        return std::nullopt;

    const std::filesystem::path resolved = ResolveUserPath(relative, folder);
    std::error_code ec;
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return std::nullopt;
    // The file itself need not exist yet: weakly_canonical resolves the part that does.
    const std::filesystem::path realPath = std::filesystem::weakly_canonical(resolved, ec);
    if (ec || !IsInside(realPath, realFolder) || realPath == realFolder)
        return std::nullopt;
    return resolved;
}

} // namespace platform

#include "platform/paths.h"

#include "platform/double_byte.h"
#include "platform/no_case.h"

#include <string>
#include <sys/stat.h>

namespace platform {
namespace {

std::filesystem::path& ProgramFolderSlot()
{
    static std::filesystem::path folder = [] {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::path() : exe.parent_path();
    }();
    return folder;
}

bool Exists(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

// The entry of `folder` whose name matches `component` without regard to
// case; the first in name order when several do, so the answer is stable.
std::optional<std::string> FindNoCase(const std::string& folder, const std::string& component)
{
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, ec);
    if (ec)
        return std::nullopt;
    std::optional<std::string> best;
    for (const auto& entry : entries) {
        std::string name = entry.path().filename().string();
        if (EqualsNoCase(name, component) && (!best || name < *best))
            best = name;
    }
    return best;
}

} // namespace

std::string ToForwardSlashes(std::string_view name)
{
    std::string slashed(name);
    bool trail = false;
    for (char& c : slashed) {
        if (!trail && c == '\\')
            c = '/';
        trail = !trail && IsDoubleByteLead(static_cast<unsigned char>(c));
    }
    return slashed;
}

const std::filesystem::path& ProgramFolder()
{
    return ProgramFolderSlot();
}

void SetProgramFolder(const std::filesystem::path& folder)
{
    ProgramFolderSlot() = folder;
}

std::filesystem::path ResolveUserPath(std::string_view name, const std::filesystem::path& base)
{
    std::string slashed = ToForwardSlashes(name);
    std::string full = slashed;
    if (!base.empty() && !slashed.empty() && slashed.front() != '/') {
        full = base.string();
        if (full.back() != '/')
            full += '/';
        full += slashed;
    }
    if (slashed.empty() || Exists(full))
        return full;

    // Walk the components, keeping each that exists as written and looking
    // up the others without regard to case; stop at the first that is missing.
    std::string resolved;
    size_t pos = 0;
    if (full.front() == '/') {
        resolved.push_back('/');
        pos = 1;
    }
    while (pos <= full.size()) {
        size_t slash = full.find('/', pos);
        if (slash == std::string::npos)
            slash = full.size();
        std::string component = full.substr(pos, slash - pos);
        pos = slash + 1;
        if (component.empty())
            continue;
        std::string candidate = resolved + component;
        if (component != "." && component != ".." && !Exists(candidate)) {
            auto match = FindNoCase(resolved, component);
            if (!match)
                return full; // nothing on disk: the caller's error names what was asked
            candidate = resolved + *match;
        }
        resolved = candidate;
        if (pos <= full.size())
            resolved += '/';
    }
    return resolved;
}

std::optional<std::filesystem::file_time_type> FileModifiedTime(const std::filesystem::path& path)
{
    std::error_code ec;
    auto time = std::filesystem::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    return time;
}

} // namespace platform

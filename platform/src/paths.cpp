#include "platform/paths.h"

#include "platform/file_status.h"
#include "platform/no_case.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/auxv.h>
#include <optional>
#include <string>

namespace platform {
namespace {

// Code in a companion library, which lives in <program folder>/DLL, takes
// the folder above its own, so that it agrees with the host that loaded it
// whatever executable that is; any other code takes the executable's folder.
// Empty when that cannot be found or no longer exists (the program was
// removed while it started): nothing may then be looked up in the current
// folder in its place.
std::filesystem::path DetectProgramFolder()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path candidate;
    // The executable's own name here could be whatever its starter chose
    // (argv[0]); only a library's name is the path it was loaded by.
    Dl_info self{};
    Dl_info executable{};
    const bool inLibrary = ::dladdr(reinterpret_cast<void*>(&DetectProgramFolder), &self) != 0
                           && ::dladdr(reinterpret_cast<void*>(::getauxval(AT_PHDR)), &executable) != 0
                           && self.dli_fbase != executable.dli_fbase && self.dli_fname;
    if (inLibrary) {
        const fs::path object = self.dli_fname;
        if (object.is_absolute() && PathEqualsNoCase(object.parent_path().filename().string(), "DLL"))
            candidate = object.parent_path().parent_path();
    }
    if (candidate.empty()) {
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        // A removed executable reads as "<path> (deleted)", which does not exist.
        if (ec || !fs::is_regular_file(exe, ec))
            return {};
        candidate = exe.parent_path();
    }
    return fs::is_directory(candidate, ec) ? candidate : fs::path();
}

std::filesystem::path& ProgramFolderSlot()
{
    static std::filesystem::path folder = DetectProgramFolder();
    return folder;
}

bool Exists(const std::string& path) { return StatusOf(path).found; }

// The entry of `folder` whose name matches `component` without regard to
// case; the first in name order when several do, so the answer is stable.
// Read with readdir: a large folder (a shared /tmp) is read name by name
// without a path object for each entry.
std::optional<std::string> FindNoCase(const std::string& folder, const std::string& component)
{
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!entries)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && PathEqualsNoCase(name, component) && (!best || name < *best))
            best = std::string(name);
    }
    ::closedir(entries);
    return best;
}

// A missing file whose folder stands as written (most often a file about to
// be made): the walk below would keep every folder as it is, so only the
// last name is looked up. Nothing when the folder is missing too, or when
// the walk would write the path otherwise (it drops empty names).
std::optional<std::string> ResolveInStandingFolder(const std::string& full)
{
    const size_t slash = full.rfind('/');
    if (slash == std::string::npos || slash == 0 || full.find("//") != std::string::npos)
        return std::nullopt;
    const std::string folder = full.substr(0, slash + 1);
    const std::string name = full.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || !Exists(folder))
        return std::nullopt;
    const std::optional<std::string> match = FindNoCase(folder, name);
    return match ? folder + *match : full;
}

} // namespace

std::string ToForwardSlashes(std::string_view name)
{
    std::string slashed(name);
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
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
    if (std::optional<std::string> inFolder = ResolveInStandingFolder(full))
        return *inFolder;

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
    const FileStatus status = StatusOf(path.native());
    if (!status.found)
        return std::nullopt;
    return status.modified;
}

} // namespace platform

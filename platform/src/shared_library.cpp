#include "platform/shared_library.h"

#include "platform/no_case.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <dlfcn.h>

namespace platform {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& path, std::string* error)
{
    // A bare name would make dlopen search the system folders, a relative one
    // the current folder, where anyone may have put a library of that name.
    if (!path.is_absolute()) {
        if (error)
            *error = path.string() + ": not loaded, a library is loaded only by its full path";
        return nullptr;
    }
    // The loader's own open would wait for ever on a FIFO and read a device:
    // only a regular file is taken. A missing one is the loader's to say.
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored) && !CanReadRegularFile(path)) {
        if (error)
            *error = path.string() + ": not loaded, a library is a regular file";
        return nullptr;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* reason = ::dlerror();
            *error = reason ? reason : "cannot load " + path.string();
        }
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary()
{
    ::dlclose(handle_);
}

void* SharedLibrary::Symbol(std::string_view name) const
{
    return ::dlsym(handle_, std::string(name).c_str());
}

std::filesystem::path CompanionLibraryPath(const std::filesystem::path& programFolder,
                                           std::string_view dllName)
{
    std::string_view stem = dllName;
    if (stem.size() > 4 && PathEqualsNoCase(stem.substr(stem.size() - 4), ".dll"))
        stem.remove_suffix(4);
    return ResolveUserPath("DLL/" + std::string(stem) + ".so", programFolder);
}

} // namespace platform

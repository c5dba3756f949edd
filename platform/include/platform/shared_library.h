// Run-time loading of the companion libraries. A library that the program
// names "NAME.DLL" lives at <program folder>/DLL/NAME.so.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SharedLibrary {
public:
    // Opens the library (RTLD_NOW | RTLD_LOCAL) by its full path; nothing and
    // the loader's reason on failure. A relative path is refused, and so is
    // anything but a regular file (a FIFO, a folder, a device), without waiting.
    static std::unique_ptr<SharedLibrary> Open(const std::filesystem::path& path, std::string* error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an export, or null when the library has no such name.
    void* Symbol(std::string_view name) const;
    template <typename Function> Function Get(std::string_view name) const
    {
        return reinterpret_cast<Function>(Symbol(name));
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

// "vawen.DLL" (or "vawen") in `programFolder`/DLL → the path of DLL/vawen.so,
// the file name matched without regard to case. An empty program folder
// gives a relative path, which Open refuses.
std::filesystem::path CompanionLibraryPath(const std::filesystem::path& programFolder,
                                           std::string_view dllName);

} // namespace platform

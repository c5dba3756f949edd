// Loads a companion library from the program's DLL folder and shakes hands
// with it: a filler builds the host's interface table, the library's
// handshake export checks the tags at both ends, writes its entry points
// into host slots and keeps the host's callbacks.
#pragma once

#include "platform/shared_library.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace shell {

// Room for well over the longest table; only the words a filler writes count.
inline constexpr size_t kHostTableBufferWords = 64;

struct HostTableFiller {
    int (*fill)(uintptr_t* table);
    // Resets every host slot that the library may have written, so that none
    // points into a library rejected at the handshake.
    void (*clearSlots)();
};

// The bound library, or null after the failure was shown ("error A000243:
// failed to load %s.DLL" with the loader's reason on a second line, "Can't
// get proc address", "error A0158: version mismatch with %s.DLL."). A library stays loaded for the rest of the
// process; binding it again answers the same library without a second
// handshake.
platform::SharedLibrary* BindCompanionLibrary(std::string_view name, std::string_view exportName,
                                              const HostTableFiller& filler,
                                              const std::filesystem::path& programFolder);
// The same in the program folder of platform::ProgramFolder().
platform::SharedLibrary* BindCompanionLibrary(std::string_view name, std::string_view exportName,
                                              const HostTableFiller& filler);

} // namespace shell

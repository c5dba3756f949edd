/*
 * Opens each companion library once per path, shakes hands with it and keeps it in a process-wide
 * map. A bind searches the map first; on a miss it opens the library, finds the handshake export
 * and passes it the filler's table. Only a library that accepts the table enters the map, so a
 * failed bind starts afresh at the next call.
 */
#include "companion_binder/companion_binder.h"

#include "paths/app_message.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace shell {
namespace {

using HandshakeExport = int (*)(uintptr_t* table);

// The map owns the libraries; callers get raw pointers, which hold because no entry is erased.
struct BoundLibraries {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<platform::SharedLibrary>> byPath;
};

BoundLibraries& Bound()
{
    static BoundLibraries bound;
    return bound;
}

void ShowBinderMessage(const std::string& text)
{
    AppMessageBox(text, platform::kMsgIconQuestion);
}

} // namespace

platform::SharedLibrary* BindCompanionLibrary(std::string_view name, std::string_view exportName,
                                              const HostTableFiller& filler,
                                              const std::filesystem::path& programFolder)
{
    std::filesystem::path path = platform::CompanionLibraryPath(programFolder, name);
    BoundLibraries& bound = Bound();
    // Held through the handshake and the message boxes; the mutex is not recursive, so a filler or
    // handshake must not bind another library on this thread.
    std::lock_guard<std::mutex> guard(bound.lock);
    // A hit ignores exportName and filler.
    if (auto known = bound.byPath.find(path.string()); known != bound.byPath.end())
        return known->second.get();

    std::string error;
    std::unique_ptr<platform::SharedLibrary> library = platform::SharedLibrary::Open(path, &error);
    if (!library) {
        // The loader's reason tells a missing file from a broken or foreign one.
        ShowBinderMessage("error A000243: failed to load " + std::string(name) + ".DLL\n" + error);
        return nullptr;
    }
    auto handshake = library->Get<HandshakeExport>(exportName);
    if (!handshake) {
        ShowBinderMessage("Can't get proc address");
        return nullptr;
    }
    // Zeroed, so words the filler leaves unwritten reach the handshake as 0.
    std::array<uintptr_t, kHostTableBufferWords> table{};
    filler.fill(table.data());
    if (handshake(table.data()) == 0) {
        // The library may have written its slots before it compared the
        // closing tag; none may point into it once it is freed.
        if (filler.clearSlots)
            filler.clearSlots();
        ShowBinderMessage("error A0158: version mismatch with " + std::string(name) + ".DLL.");
        return nullptr;
    }
    // Taken before the move, which leaves `library` null.
    platform::SharedLibrary* result = library.get();
    bound.byPath.emplace(path.string(), std::move(library));
    return result;
}

platform::SharedLibrary* BindCompanionLibrary(std::string_view name, std::string_view exportName,
                                              const HostTableFiller& filler)
{
    return BindCompanionLibrary(name, exportName, filler, platform::ProgramFolder());
}

} // namespace shell

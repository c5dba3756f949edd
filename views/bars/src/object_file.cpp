/*
 * Moves an object between a file and a LayoutArchive. The archive made here sets the direction for
 * the one callback: built from the file's bytes it loads, built empty it stores.
 */
#include "bars/object_file.h"

#include "paths/app_message.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <optional>
#include <string>

namespace views {

bool LoadObjectFromFile(std::string_view path, const SerializeObject& serialize)
{
    const std::optional<std::string> bytes = platform::ReadRegularFile(platform::ResolveUserPath(path));
    // Answered before `serialize` is called, so the object keeps the state it had.
    if (bytes && bytes->empty())
        return true;
    if (bytes) {
        LayoutArchive archive(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
        if (serialize(archive))
            return true;
    }
    // Reached by an unreadable file and by a refusal alike; whatever the object took in before
    // refusing stays in it.
    shell::ShowSupportMessage("The version are not equal");
    return false;
}

bool SaveObjectToFile(std::string_view path, const SerializeObject& serialize)
{
    LayoutArchive archive;
    serialize(archive);
    const std::vector<std::uint8_t>& bytes = archive.Bytes();
    std::string error;
    if (platform::WriteFileAtomically(platform::ResolveUserPath(path),
                                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                      &error))
        return true;
    shell::AppMessageBox("Failed to write " + std::string(path) + ": " + error);
    return false;
}

} // namespace views

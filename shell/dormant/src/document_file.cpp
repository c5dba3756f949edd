/*
 * Wraps the platform's whole-file read and atomic write so that a failure is shown in a message
 * box before the caller gets an empty optional or false. Callers therefore need no message of
 * their own.
 */
#include "dormant/document_file.h"

#include "paths/app_message.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace dormant {

std::optional<std::string> ReadDocumentFile(const std::filesystem::path& path)
{
    std::optional<std::string> bytes = platform::ReadRegularFile(path);
    if (!bytes)
        shell::AppMessageBox("Failed to open file (" + path.string() + ").");
    return bytes;
}

bool WriteDocumentFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::string error;
    if (platform::WriteFileAtomically(path, bytes, &error))
        return true;
    shell::AppMessageBox(error, platform::kMsgOk | platform::kMsgIconWarning);
    return false;
}

} // namespace dormant

/*
 * Checks the program folder first, then resolves the named file and makes sure it can be read.
 */
#include "app/unattended_start.h"

#include "paths/app_message.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "settings/main_titles.h"

namespace shell {

std::optional<std::filesystem::path> StartUnattendedRun(const std::string& file)
{
    if (!StartInProgramFolder())
        return std::nullopt;
    std::error_code ec;
    // With an error code, a failure here leads to the message below instead of an exception.
    const std::filesystem::path source = std::filesystem::absolute(platform::ResolveUserPath(file), ec);
    if (ec || !platform::CanReadRegularFile(source)) {
        AppMessageBox("Failed to open file (" + file + ").");
        return std::nullopt;
    }
    return source;
}

} // namespace shell

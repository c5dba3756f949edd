// The program's two calls into the folder transfer service: the settings
// load starts it (which does nothing: the program runs no service), and
// the main frame's destruction shuts it down (which, with no service
// running, changes nothing).
#pragma once

#include <filesystem>

namespace transfer {

void StartTransferService(const std::filesystem::path& settingsFile);

// With a running service: writes [WEB] SERVICE=YES to its settings file,
// drains its connections and ends it. Without one: nothing.
void ShutdownTransferService();

// Starts the service with the [WEB] settings of the file and records it for
// the shutdown. Nothing calls it; false when the service could not start.
bool RunTransferService(const std::filesystem::path& settingsFile, const std::filesystem::path& programFolder);

} // namespace transfer

/*
 * Keeps one transfer service for the process, together with the settings file it was started from.
 * Starting and shutting down take the same lock, and both fields are filled only by a successful
 * start, so a shutdown without one finds nothing to do.
 */
#include "transfer/transfer_hooks.h"

#include "platform/ini_file.h"
#include "transfer/transfer_service.h"

#include <memory>
#include <mutex>
#include <optional>

namespace transfer {
namespace {

struct RunningService {
    std::mutex lock;
    std::optional<std::filesystem::path> settingsFile;
    std::unique_ptr<TransferService> service;
};

RunningService& Running()
{
    static RunningService running;
    return running;
}

} // namespace

void StartTransferService(const std::filesystem::path&) {}

bool RunTransferService(const std::filesystem::path& settingsFile, const std::filesystem::path& programFolder)
{
    RunningService& running = Running();
    std::lock_guard<std::mutex> guard(running.lock);
    // A second start is refused while one runs; the first keeps its settings file.
    if (running.service)
        return false;
    running.service = TransferService::Start(programFolder, ReadTransferServiceSettings(settingsFile));
    if (!running.service)
        return false;
    running.settingsFile = settingsFile;
    return true;
}

void ShutdownTransferService()
{
    RunningService& running = Running();
    std::lock_guard<std::mutex> guard(running.lock);
    // The setting is written before the service stops. The reset keeps a later shutdown from
    // writing it again.
    if (running.settingsFile) {
        platform::IniFile(*running.settingsFile).WriteString("WEB", "SERVICE", "YES");
        running.settingsFile.reset();
    }
    if (running.service) {
        running.service->Stop(); // drains the waiting connections
        running.service.reset();
    }
}

} // namespace transfer

/*
 * Keeps the one process-wide pointer to the assembler's services in an atomic; the object behind
 * it is not owned here.
 */
#include "binder/host_assembler_services.h"

#include <atomic>

namespace shell {
namespace {

std::atomic<HostAssemblerServices*> installed{nullptr};

} // namespace

HostAssemblerServices* GetHostAssemblerServices()
{
    return installed.load();
}

void SetHostAssemblerServices(HostAssemblerServices* services)
{
    installed.store(services);
}

} // namespace shell

#include "simulator/sim_support_binding.h"

#include "companion_binder/companion_binder.h"
#include "simulator/sim_support_library.h"

namespace debugger {
namespace {

// The library keeps nothing of the host's, so there is nothing to fill.
int FillSimSupportInterface(uintptr_t* /*table*/) { return 0; }
void ClearSimSupportSlots() {}

} // namespace

bool BindSimSupportLibraryFile(const std::filesystem::path& programFolder)
{
    static const shell::HostTableFiller filler{FillSimSupportInterface, ClearSimSupportSlots};
    return shell::BindCompanionLibrary(kSimSupportLibrary, kSimSupportHandshake, filler, programFolder) != nullptr;
}

} // namespace debugger

// The vawen library's one export: the handshake with the host.
#include "dispatcher/entry_guard.h"
#include "dispatcher/wave_host_binding.h"
#include "module/dialogs_on_demand.h"

#include <dlfcn.h>

namespace {

// This library lives in <program folder>/DLL; the encoders beside it are
// loaded from there by absolute path, whatever the current folder is.
std::filesystem::path ProgramFolderOfThisLibrary()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ProgramFolderOfThisLibrary), &info) || !info.dli_fname)
        return {};
    std::error_code ec;
    std::filesystem::path library = std::filesystem::absolute(info.dli_fname, ec);
    return library.parent_path().parent_path();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int WV_Tran_Var(uintptr_t* table)
{
    const std::filesystem::path folder = ProgramFolderOfThisLibrary();
    static vawen::DialogsOnDemand dialogs(folder / "DLL");
    vawen::InstallConversionDialogs(&dialogs);
    return vawen::GuardedEntry("bind", "vawen", 0, [&] { return vawen::BindWaveHost(table, folder); });
}

/*
 * Sends a source whose device the family does not know to a compiler loaded from a shared library.
 * Run asks Resolve first; HandOff then opens the library, creates one instance, gives it its paths
 * and returns the answer of its run. Library and instance last for a single call.
 */
#include "cpu_type/cpu_type_resolver.h"

#include "hostif/additional_compiler.h"
#include "paths/app_message.h"
#include "platform/paths.h"
#include "platform/shared_library.h"

#include <memory>

namespace shell {

namespace {

// The component and its settings live in "intarel" beside the program folder.
constexpr const char* kComponentFolder = "../intarel";
constexpr const char* kComponentFile = "quorbit.so";
// Passed on exactly as written, not joined to the program folder.
constexpr const char* kSettingsFile = "../intarel/kelvra.ini";

// The object was made inside the library, so its own table must free it, not delete.
struct ReleaseInstance {
    void operator()(AdditionalCompiler* instance) const { instance->ops->release(instance); }
};

} // namespace

int CpuTypeResolver::Run(const std::filesystem::path& source)
{
    return Resolve(source) ? 0 : HandOff(source);
}

int CpuTypeResolver::HandOff(const std::filesystem::path& source)
{
    const std::filesystem::path& programFolder = platform::ProgramFolder();
    std::string reason;
    const auto library = platform::SharedLibrary::Open(
        platform::ResolveUserPath((programFolder / kComponentFolder / kComponentFile).string()), &reason);
    if (!library) {
        AppMessageBox("error A0008: failed to load quorbit.DLL\n" + reason, platform::kMsgOk | platform::kMsgIconQuestion);
        return 0;
    }
    const auto create =
        library->Get<CreateComponentInstanceExport>(ADDITIONAL_COMPILER_CREATE_EXPORT_NAME);
    AdditionalCompiler* created = nullptr;
    // These failures return 0 without a message, unlike a library that does not load.
    if (!create || !create(ADDITIONAL_COMPILER_CLASS_ID, &created) || !created)
        return 0;
    // Declared after `library` so that it is destroyed first, while the code of release is still
    // loaded.
    const std::unique_ptr<AdditionalCompiler, ReleaseInstance> instance(created);
    const AdditionalCompilerOps& ops = *instance->ops;
    const std::string path = source.string();
    ops.setSourcePath(instance.get(), path.c_str());
    // The quoted text lives only until this statement ends, so the component has to copy it.
    ops.setQuotedSourcePath(instance.get(), ("\"" + path + "\"").c_str());
    ops.setSettingsFile(instance.get(), kSettingsFile);
    ops.setProgramFolder(instance.get(), programFolder.string().c_str());
    return ops.run(instance.get());
}

} // namespace shell

#include "lu_build/lu_build.h"

#include "lu_build_files.h"
#include "lu_message_listing.h"
#include "lu_translation.h"
#include "silent_assembly.h"

#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <fstream>

namespace shell {

namespace {

// The source named on the command line, or nothing when it does not open.
std::optional<std::filesystem::path> OpenableSource(const std::string& file)
{
    std::filesystem::path source = std::filesystem::absolute(platform::ResolveUserPath(file));
    if (!std::ifstream(source, std::ios::binary) || std::filesystem::is_directory(source)) {
        AppMessageBox("Failed to open file (" + file + ").");
        return std::nullopt;
    }
    return source;
}

} // namespace

int RunLuTranslation(const std::string& file)
{
    const std::optional<std::filesystem::path> source = OpenableSource(file);
    if (!source || !HasExtension(source->string(), {".LU"}))
        return 1;
    const std::optional<int> errors = TranslateLuSource(NameLuBuildFiles(*source));
    return errors == 0 ? 0 : 1;
}

int RunLuBuild(const std::string& file)
{
    const std::optional<std::filesystem::path> source = OpenableSource(file);
    if (!source || !HasExtension(source->string(), {".LU"}))
        return 1;
    const LuBuildFiles files = NameLuBuildFiles(*source);
    const std::optional<int> errors = TranslateLuSource(files);
    if (!errors)
        return 1;
    PrintLuMessages();
    if (*errors != 0) {
        // No stale code may stay behind for a later assembly of the .ASM.
        platform::WriteFileAtomically(files.asmFile, "");
        AppMessageBox("There are " + std::to_string(*errors) + " errors during translation.");
        return 1;
    }
    return RunSilentAssembly(files.asmFile.string());
}

} // namespace shell

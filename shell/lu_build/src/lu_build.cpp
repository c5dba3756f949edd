#include "lu_build/lu_build.h"

#include "lu_build_files.h"
#include "lu_message_listing.h"
#include "lu_translation.h"

#include "app/silent_assembly.h"
#include "app/unattended_start.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/atomic_file.h"
namespace shell {

namespace {

// The Lu source named on the command line, or nothing after the reason was
// shown: the start failed, the file does not open, or it is no Lu source.
std::optional<std::filesystem::path> LuSource(const std::string& file)
{
    const std::optional<std::filesystem::path> source = StartUnattendedRun(file);
    if (source && !HasExtension(source->string(), {".LU"})) {
        SayNotALuSource(file);
        return std::nullopt;
    }
    return source;
}

} // namespace

void SayNotALuSource(const std::string& file)
{
    AppMessageBox(file + " is not a Lu source: only files with the extension .LU are translated.");
}

int RunLuTranslation(const std::string& file)
{
    const std::optional<std::filesystem::path> source = LuSource(file);
    if (!source)
        return 1;
    const std::optional<int> errors = TranslateLuSource(NameLuBuildFiles(*source));
    if (errors && *errors != 0)
        PrintLuTranslationErrors(source->string(), *errors);
    return errors == 0 ? 0 : 1;
}

int RunLuBuild(const std::string& file)
{
    const std::optional<std::filesystem::path> source = LuSource(file);
    if (!source)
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

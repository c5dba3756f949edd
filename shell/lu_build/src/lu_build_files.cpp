/*
 * Derives the names of a Lu build's files from the source path: voice.lu gives voice.ASM,
 * voice.LOG and voice.DBG.
 */
#include "lu_build_files.h"


namespace shell {

namespace {

// Works on a copy, because replace_extension changes the path in place.
std::filesystem::path WithExtension(std::filesystem::path path, const char* extension)
{
    return path.replace_extension(extension);
}

} // namespace

LuBuildFiles NameLuBuildFiles(const std::filesystem::path& source)
{
    LuBuildFiles files;
    files.source = source;
    files.asmFile = WithExtension(source, ".ASM");
    files.logFile = WithExtension(files.asmFile, ".LOG");
    files.dbgFile = WithExtension(source, ".DBG");
    return files;
}


} // namespace shell

#include "lu_build_files.h"

#include <algorithm>
#include <cctype>

namespace shell {

namespace {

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

bool HasLuExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::toupper(c); });
    return extension == ".LU";
}

} // namespace shell

// The files a Lu build reads and writes, all in the source's folder.
#pragma once

#include <filesystem>

namespace shell {

struct LuBuildFiles {
    std::filesystem::path source;
    std::filesystem::path asmFile; // the source name with ".ASM"
    std::filesystem::path logFile; // the .ASM name with ".LOG"
    std::filesystem::path dbgFile; // the source name with ".DBG"
};

LuBuildFiles NameLuBuildFiles(const std::filesystem::path& source);

} // namespace shell

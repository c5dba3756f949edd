#include "files/file_checks.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/paths.h"

#include <fstream>
#include <iterator>
#include <string>

namespace lubrik {

std::filesystem::path ResolveScriptPath(std::string_view name)
{
    const CCompiler* compiler = Context().currentCompiler;
    return platform::ResolveUserPath(name, compiler ? compiler->BaseFolder() : std::filesystem::path());
}

bool CanOpenFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    return std::ifstream(path, std::ios::binary).is_open();
}

int CountFileLines(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    int lines = 1;
    for (std::istreambuf_iterator<char> byte(file), end; byte != end && *byte != '\0'; ++byte)
        if (*byte == '\n')
            ++lines;
    return lines;
}

} // namespace lubrik

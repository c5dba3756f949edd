/*
 * Resolves script file names against the current compiler's base folder, or an empty path without
 * a compiler, and answers simple questions about files.
 */
#include "files/file_checks.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <string>

namespace lubrik {

std::filesystem::path ResolveScriptPath(std::string_view name)
{
    const CCompiler* compiler = Context().currentCompiler;
    return platform::ResolveUserPath(name, compiler ? compiler->BaseFolder() : std::filesystem::path());
}

bool CanOpenFile(const std::filesystem::path& path)
{
    return platform::CanReadRegularFile(path);
}

int CountFileLines(const std::filesystem::path& path)
{
    const std::string text = platform::ReadRegularFile(path).value_or(std::string());
    // Counting stops at the first NUL. "a\nb" and "a\n" both give 2; an empty or unreadable file
    // gives 1.
    const std::string_view upToNul(text.c_str());
    return 1 + static_cast<int>(std::count(upToNul.begin(), upToNul.end(), '\n'));
}

} // namespace lubrik

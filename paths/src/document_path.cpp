/*
 * Resolves the name first, then folds '..' as text without following symbolic links.
 */
#include "paths/document_path.h"

#include "platform/paths.h"

#include <filesystem>

namespace shell {

std::string FullDocumentPath(std::string_view path)
{
    return std::filesystem::absolute(platform::ResolveUserPath(path)).lexically_normal().string();
}

} // namespace shell

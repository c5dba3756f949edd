/*
 * Works on the text alone: no file is touched and the folder part is kept.
 */
#include "compiler/dbg_path.h"

namespace lubrik {

std::string MakeDbgPath(std::string_view asmPath, std::string_view extension)
{
    size_t nameStart = asmPath.find_last_of("/\\");
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    size_t dot = asmPath.rfind('.');
    // Only a dot in the file name counts: "out.d/main" stays whole.
    size_t stemEnd = dot != std::string_view::npos && dot >= nameStart ? dot : asmPath.size();
    std::string path(asmPath.substr(0, stemEnd));
    path += extension;
    return path;
}

} // namespace lubrik

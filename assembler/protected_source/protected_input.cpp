#include "assembler/protected_source.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"

#include <fstream>
#include <iterator>

namespace assembler {

ProtectedOpen EnterProtectedSource(AsmState& state, const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        RaiseAsmError(state, Source_Error);
        return ProtectedOpen::Failed;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<std::string> text = DecodeProtectedSource(bytes);
    if (!text)
        return ProtectedOpen::NotProtected;
    const auto index = static_cast<uint16_t>(state.sourceFiles.Add(kProtectedSourceListName));
    PushFileFrame(state, kFrameProtected, std::move(*text), index);
    return ProtectedOpen::Entered;
}

} // namespace assembler

/*
 * Reads a source file whole, decodes it in memory and pushes the plain text as a new input frame,
 * telling the caller whether it failed, was not protected or was entered.
 */
#include "assembler/protected_source.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "platform/regular_file.h"

namespace assembler {

ProtectedOpen EnterProtectedSource(AsmState& state, const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = platform::ReadRegularFile(path);
    if (!bytes) {
        RaiseAsmError(state, Source_Error);
        return ProtectedOpen::Failed;
    }
    // Without a result no frame has been pushed and no error raised, so the caller can still treat
    // the file as plain source.
    std::optional<std::string> text = DecodeProtectedSource(*bytes);
    if (!text)
        return ProtectedOpen::NotProtected;
    const auto index = static_cast<uint16_t>(state.sourceFiles.Add(kProtectedSourceListName));
    PushFileFrame(state, kFrameProtected, platform::LargeFileBytes(*text), index);
    return ProtectedOpen::Entered;
}

} // namespace assembler

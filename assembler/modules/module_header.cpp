#include "module_counter_block.h"

#include "assembler/asm_state.h"
#include "assembler/module_files.h"
#include "platform/regular_file.h"

namespace assembler {

std::optional<ObjHeaderView> ReadObjHeader(const AsmState& state, const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = platform::ReadRegularFile(path);
    if (!bytes)
        return std::nullopt;
    return ParseObjHeader(state, *bytes);
}

std::optional<ObjHeaderView> ParseObjHeader(const AsmState& state, std::string_view bytes)
{
    if (!CheckObjHeader(state, bytes))
        return std::nullopt;
    module_bytes::Reader in(bytes);
    in.Skip(8);
    const bool absolute = state.link.optimization == 0;
    ObjHeaderView view;
    bool sawFolder = false, sawFiles = false, sawChip = false, sawOrder = false;
    while (!(sawFolder && sawFiles && sawChip && sawOrder)) {
        uint8_t zero[3];
        uint8_t tag = 0;
        uint32_t count = 0;
        uint32_t address = 0;
        if (!in.Raw(zero, 3) || !in.U8(tag) || !in.U32(count) || !in.U32(address))
            return std::nullopt;
        std::string text;
        switch (tag) {
        case kTagSourceFolder:
            if (!in.String(text))
                return std::nullopt;
            view.sourceFolder = ExpandStoredPath(text, state.link.projectFolder);
            sawFolder = true;
            break;
        case kTagFiles:
            if (!in.Has(count, 1))
                return std::nullopt;
            for (uint32_t i = 0; i < count; ++i) {
                if (!in.String(text))
                    return std::nullopt;
                view.sourceFiles.push_back(ExpandStoredPath(text, view.sourceFolder));
            }
            sawFiles = true;
            break;
        case kTagChip:
            if (!in.String(view.chipName))
                return std::nullopt;
            sawChip = true;
            break;
        case kTagFirstModule:
        case kTagLaterModule:
            view.firstModule = tag == kTagFirstModule;
            if (absolute && !view.firstModule && !ReadCounterBlock(in, view.startCounters.emplace()))
                return std::nullopt;
            if (!ReadCounterBlock(in, view.endCounters))
                return std::nullopt;
            sawOrder = true;
            break;
        default: return std::nullopt;
        }
    }
    return view;
}

} // namespace assembler

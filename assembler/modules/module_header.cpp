/*
 * Reads a module file's header and proves the whole file against its checksum without holding all
 * of it in memory. The start of the file is kept, the rest passes through the checksum in pieces,
 * and the end section is then compared with the result. Only after that are the header sections
 * parsed, from the kept start alone. Each failure comes back as a fault kind, for the caller to
 * report.
 */
#include "module_counter_block.h"
#include "module_seal.h"

#include "assembler/asm_state.h"
#include "assembler/module_files.h"
#include "platform/regular_file.h"

#include <algorithm>

namespace assembler {

namespace {

// The bytes read at a time behind the start of the file.
inline constexpr size_t kPieceBytes = size_t{64} << 10;

// Sections 5, 0, 2/3 and 1 from the start of a module file of this version
// and mode; nothing when they do not read within `bytes`.
std::optional<ObjHeaderView> ParseObjHeader(const AsmState& state, std::string_view bytes)
{
    module_bytes::Reader in(bytes);
    // Steps over the version and optimization words, which CheckObjHeader has compared by then.
    in.Skip(8);
    const bool absolute = state.link.optimization == 0;
    ObjHeaderView view;
    bool sawFolder = false, sawFiles = false, sawChip = false, sawOrder = false;
    while (!(sawFolder && sawFiles && sawChip && sawOrder)) {
        module_bytes::SectionHeader section;
        if (!in.Section(section))
            return std::nullopt;
        std::string text;
        switch (section.tag) {
        case kTagSourceFolder:
            if (!in.String(text))
                return std::nullopt;
            view.sourceFolder = ExpandStoredPath(text, state.link.projectFolder);
            sawFolder = true;
            break;
        case kTagFiles:
            // Each name takes at least its length byte, so a count above the bytes left is refused
            // before the loop begins.
            if (!in.Has(section.count, 1))
                return std::nullopt;
            for (uint32_t i = 0; i < section.count; ++i) {
                if (!in.String(text))
                    return std::nullopt;
                // Names are expanded against the folder read so far, so the folder section has to
                // come before the files.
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
            view.firstModule = section.tag == kTagFirstModule;
            // Only a later module of an unoptimized build carries start counters, and they stand
            // ahead of the end counters; reading them in any other case would shift every field
            // behind them.
            if (absolute && !view.firstModule && !ReadCounterBlock(in, view.startCounters.emplace()))
                return std::nullopt;
            if (!ReadCounterBlock(in, view.endCounters))
                return std::nullopt;
            sawOrder = true;
            break;
        // Another tag has a body of unknown length here, so the parse can't step over it to look
        // for the sections still to come.
        default: return std::nullopt;
        }
    }
    return view;
}

// Reads until `count` bytes came; false when the file ended before or the
// read failed.
bool ReadFully(platform::RegularFileReader& file, char* into, size_t count)
{
    while (count != 0) {
        const std::optional<size_t> got = file.Read(into, count);
        // A read may bring fewer bytes than asked for, which is why the loop goes on; zero bytes
        // means the file has ended.
        if (!got || *got == 0)
            return false;
        into += *got;
        count -= *got;
    }
    return true;
}

CheckedObjHeader Refused(ModuleFileFault fault)
{
    CheckedObjHeader checked;
    checked.fault = fault;
    return checked;
}

} // namespace

CheckedObjHeader ReadCheckedObjHeader(const AsmState& state, const std::filesystem::path& path)
{
    platform::RegularFileReader file(path);
    if (!file.IsOpen())
        return Refused(ModuleFileFault::kUnreadable);
    const uint64_t size = file.Size();
    if (size > kMaxModuleFileBytes)
        return Refused(ModuleFileFault::kDamaged);
    // The start, which holds the sections the check reads, then the rest
    // piece by piece through the checksum, up to the end section.
    std::string start(static_cast<size_t>(std::min(size, kMaxObjHeaderBytes)), '\0');
    if (!ReadFully(file, start.data(), start.size()))
        return Refused(ModuleFileFault::kDamaged);
    // Tested ahead of the checksum, so a file of another version or mode is reported as such and
    // not as damaged.
    if (!CheckObjHeader(state, start))
        return Refused(ModuleFileFault::kOtherVersion);
    if (size < 8 + kEndSectionBytes)
        return Refused(ModuleFileFault::kDamaged);
    const uint64_t end = size - kEndSectionBytes;
    // The kept start may reach into the end section, whose bytes must stay out of the checksum. In
    // a small file held whole by the start, this cuts the end section off and the loop below
    // doesn't run.
    const auto startBeforeEnd = static_cast<size_t>(std::min<uint64_t>(end, start.size()));
    const std::string_view beforeEnd = std::string_view(start).substr(0, startBeforeEnd);
    uint32_t checksum = ModuleChecksum(beforeEnd);
    std::string piece;
    for (uint64_t at = start.size(); at < end; at += piece.size()) {
        piece.resize(static_cast<size_t>(std::min<uint64_t>(kPieceBytes, end - at)));
        if (!ReadFully(file, piece.data(), piece.size()))
            return Refused(ModuleFileFault::kDamaged);
        checksum = ModuleChecksum(piece, checksum);
    }
    // The end section, as far as the start did not hold it.
    std::string endSection = start.substr(beforeEnd.size());
    const size_t held = endSection.size();
    endSection.resize(kEndSectionBytes);
    // Reads only what the start lacked: if it already held 7 bytes of a 12-byte end section, 5
    // more are read behind them.
    if (!ReadFully(file, endSection.data() + held, kEndSectionBytes - held))
        return Refused(ModuleFileFault::kDamaged);
    if (!SealsModule(endSection, checksum))
        return Refused(ModuleFileFault::kDamaged);
    // The parser sees the start only, so a header whose sections run beyond it counts as damage
    // even though the checksum agreed.
    std::optional<ObjHeaderView> header = ParseObjHeader(state, start);
    if (!header)
        return Refused(ModuleFileFault::kDamaged);
    CheckedObjHeader checked;
    checked.fault = ModuleFileFault::kNone;
    checked.header = std::move(*header);
    return checked;
}

} // namespace assembler

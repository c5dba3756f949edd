/*
 * Appends a binary file to the ROM image as 16-bit words, behind everything placed so far, and
 * returns the word address where it starts. The gap below that address is padded, and the new top
 * is kept in the shared code state, so the order of calls decides the addresses.
 */
#include "assembler/build_report.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/message_log.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <limits>

namespace assembler {

namespace {

// The multiple must not be zero: 130 by 16 gives 144, while 128 by 32 stays 128.
uint64_t RoundUp(uint64_t value, uint64_t multiple) { return (value + multiple - 1) / multiple * multiple; }

} // namespace

std::optional<uint32_t> MergeResourceFile(AsmState& state, const std::filesystem::path& path,
                                          uint32_t alignment, std::string& report)
{
    const std::optional<std::string> read = platform::ReadRegularFile(path);
    if (!read) {
        AsmErrorPrintf(state, "The file %s can't open to read ...", {path.string()});
        return std::nullopt;
    }
    const std::string& bytes = *read;
    CodeImageState& code = state.code;
    // Data placed after the last instruction stays: merge behind whichever top is higher.
    const uint64_t top = std::max(code.programTop, code.romTop);
    // An alignment of zero counts as one; the 64-bit arithmetic keeps start plus size from
    // wrapping before the ROM check.
    const uint64_t start = RoundUp(top, std::max<uint32_t>(alignment, 1));
    const uint64_t size = bytes.size() / 2;
    report += FormatText("%x-%x %d\n", {static_cast<unsigned>(start), static_cast<unsigned>(start + size - 1),
                                        static_cast<long long>(size)});
    if (start + size <= code.romSize) {
        std::fill(state.memory.codeWords + top, state.memory.codeWords + start, kPaddingWord);
        uint16_t* target = state.memory.codeWords + start;
        for (uint64_t i = 0; i < size; ++i)
            target[i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                              static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    } else if (!state.link.moduleBuild) {
        // A module's voices are placed once for the whole project by the
        // link, which checks the ROM there.
        ReportError(state, Over_Voice);
    }
    // The top moves even when the words did not fit, so a later file is still placed behind this
    // one.
    code.romTop = static_cast<uint32_t>(std::min<uint64_t>(start + size, std::numeric_limits<uint32_t>::max()));
    return static_cast<uint32_t>(start);
}

} // namespace assembler

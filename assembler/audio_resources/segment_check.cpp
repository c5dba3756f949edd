/*
 * Checks that the words of each 16-word block below the top carry the same segment field. A
 * mismatch dumps the block to a log file in the given folder and leaves a note that points there.
 * A clean pass deletes the log of an earlier run, so the file exists only while the last check
 * found something.
 */
#include "assembler/build_report.h"

#include "assembler/asm_state.h"
#include "assembler/message_log.h"
#include "assembler/rom_outputs.h"

#include <algorithm>

namespace assembler {

namespace {

constexpr uint32_t kBlockWords = 16;

// Bits 10 to 13 of the word: 0x3C00 gives 0xF, 0x0400 gives 1.
uint32_t SegmentField(uint16_t word) { return (word >> 10) & 0xF; }

} // namespace

bool CheckSegmentBlocks(AsmState& state, const std::filesystem::path& folder, uint32_t top)
{
    const uint16_t* words = state.memory.codeWords;
    top = std::min(top, kCodeWordCount);
    std::string log = "The segment data for every 16 address should be the same. Just like the segment of "
                      "address 0x0000~0x000F should be the same and so on\n\n\tAddress\t\tSegment";
    bool bad = false;
    for (uint32_t block = 0; block < top; block += kBlockWords) {
        const uint32_t reference = SegmentField(words[block]);
        // The last block may be cut short: with a top of 40, the block at 32 is compared only up
        // to word 39.
        const uint32_t end = std::min(block + kBlockWords, top);
        const bool blockBad = std::any_of(words + block + 1, words + end,
                                          [&](uint16_t word) { return SegmentField(word) != reference; });
        if (!blockBad)
            continue;
        bad = true;
        log += "\n\n";
        // The dump shows the whole block, even the words past the top that were not compared.
        for (uint32_t address = block; address < block + kBlockWords && address < kCodeWordCount; ++address)
            log += FormatText("\n\t0x%05x\t\t0x%x", {address, SegmentField(words[address])});
    }
    const std::filesystem::path logPath = folder / kSegmentErrorLog;
    std::error_code ec;
    if (!bad) {
        std::filesystem::remove(logPath, ec);
        return true;
    }
    WriteReportText(logPath, log);
    constexpr std::string_view kSegmentError =
        "There are some segment data error, please modify it according to FILE_FORMAT_ERROR.LOG file.";
    AsmPrintf(state, "Error Massage :");
    // A note that points to the log: it fails nothing, so it counts as no error.
    AddBuildPaneMessage(state, kSegmentError, kNote);
    AppendErrorLog(state, std::string(kSegmentError) + "\n");
    AsmPrintf(state, "");
    return false;
}

} // namespace assembler

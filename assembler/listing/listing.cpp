/*
 * Builds the .LST text from two parallel sequences: the listing records the assembler adds and the
 * source lines captured beside them. OpenListing resets the capture state, the capture functions
 * move finished input lines into temporaryLines, and FinishListing joins line i with record i and
 * writes the file. The pairing is purely by position, so whatever adds text to temporaryLines has
 * to keep its line count in step with the records.
 */
#include "assembler/listing.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/message_log.h"
#include "assembler/text_format.h"

#include "platform/atomic_file.h"

namespace assembler {

namespace {

enum class LineAction { Copy, Blank, Drop };

// Lines outside plain source count only if they produced records, unless macroMode is
// kListMacroAll, which puts them under the same rule as source lines.
LineAction ChooseAction(const AsmState& state, uint32_t recordsAdded)
{
    const ListingState& listing = state.listing;
    const InputFrame* frame = state.input.Innermost();
    const bool plainSource = !frame || frame->type == kFrameSource;
    if (plainSource || listing.macroMode == kListMacroAll)
        return listing.lineIsConditional && listing.conditionalMode == kNoListIf ? LineAction::Drop
                                                                                 : LineAction::Copy;
    if (recordsAdded == 0)
        return LineAction::Drop;
    // The records exist already, so a line whose text is not wanted still leaves blank lines for
    // them to pair with.
    return listing.macroMode == kListMacro ? LineAction::Copy : LineAction::Blank;
}

// Writes one read line to the .LS0 lines, one line per listing record the
// line produced (a line that produced none gets a record of its own).
void WriteCapturedLine(AsmState& state, const std::string& text)
{
    ListingState& listing = state.listing;
    const uint32_t added = listing.recordCount - listing.lineFirstRecord;
    const LineAction action = ChooseAction(state, added);
    if (action != LineAction::Drop) {
        if (action == LineAction::Copy)
            listing.temporaryLines += text;
        // With three records added, the text's own line end and two more make three lines.
        listing.temporaryLines += '\n';
        if (added > 0)
            listing.temporaryLines.append(added - 1, '\n');
        else
            AddListingRecord(state, listing.lineStartAddress, 0, 0);
    }
    listing.lineIsConditional = false;
    // Read after AddListingRecord, so a record made for this line is not counted again for the
    // next one.
    listing.lineFirstRecord = listing.recordCount;
    listing.lineStartAddress = state.code.programCounter;
}

// Pads each kind to the same width, so the source text starts in one column while the values fit
// their fields. An unlisted kind gives no prefix at all, not even the line number.
std::string Prefix(const ListingRecord& record, int number)
{
    const unsigned address = record.address;
    const unsigned word = record.word;
    switch (record.kind) {
    case 0: return FormatText(" %5d  %06X             ", {number, address});
    case 1: return FormatText(" %5d  %04X D             ", {number, address});
    case 2: return FormatText(" %5d  %04X C             ", {number, address});
    case 3: return FormatText(" %5d  %04X A             ", {number, address});
    case 4:
    case 6: return FormatText(" %5d  %06X   %04X      ", {number, address, word});
    case 5: return FormatText(" %5d  %04X O   %04X      ", {number, address, word});
    case 7: return FormatText(" %5d  E %08X         ", {number, address});
    default: return {};
    }
}

} // namespace

// Gives the index the next record will get. Any mode other than kListingOn, suspended and resuming
// included, yields kListingOffIndex.
uint32_t CurrentListingIndex(const AsmState& state)
{
    return state.listing.mode == kListingOn ? state.listing.recordCount : kListingOffIndex;
}

void OpenListing(AsmState& state)
{
    ListingState& listing = state.listing;
    if (!listing.wanted)
        return;
    listing.opened = true;
    listing.mode = kListingOn;
    listing.conditionalMode = kNoListIf;
    listing.macroMode = kListMacro;
    listing.partialLine.clear();
    listing.finishedLines.clear();
    listing.temporaryLines.clear();
    listing.lineFirstRecord = listing.recordCount;
    listing.lineStartAddress = state.code.programCounter;
}

// The line taken here is credited with every record added since the previous capture, so capturing
// late shifts records to the wrong line.
void CaptureListingLine(AsmState& state)
{
    ListingState& listing = state.listing;
    if (listing.finishedLines.empty())
        return;
    std::string text = std::move(listing.finishedLines.front());
    listing.finishedLines.pop_front();
    WriteCapturedLine(state, text);
}

void CaptureAllListingLines(AsmState& state)
{
    ListingState& listing = state.listing;
    while (!listing.finishedLines.empty())
        CaptureListingLine(state);
    if (!listing.partialLine.empty()) {
        std::string text = std::move(listing.partialLine);
        // A moved-from string has an unspecified value; clearing it keeps the same text from being
        // captured twice.
        listing.partialLine.clear();
        WriteCapturedLine(state, text);
    }
}

void FinishListing(AsmState& state, const std::filesystem::path& outputBase, bool producedOutputs)
{
    ListingState& listing = state.listing;
    if (listing.opened && producedOutputs) {
        // Has to run before the join below, because capturing can add both lines and records.
        CaptureAllListingLines(state);
        std::filesystem::path path = outputBase;
        path.replace_extension(".LST");
        const std::string text =
            WriteListingLines(state.memory.listingRecords, listing.recordCount, listing.temporaryLines);
        if (!platform::WriteFileAtomically(path, text))
            AsmErrorPrintf(state, "Cannot open List file %s", {path.string()});
    }
    // The state is reset even if no file was wanted or the write failed.
    listing.opened = false;
    listing.mode = kListingOff;
    listing.partialLine.clear();
    listing.finishedLines.clear();
    listing.temporaryLines.clear();
    listing.temporaryLines.shrink_to_fit();
}

// Stops at the shorter of the two sequences: with 5 records and 3 ended lines, 3 lines come out.
// Text after the last line end is not written.
std::string WriteListingLines(const ListingRecord* records, uint32_t count, std::string_view temporaryLines)
{
    std::string out;
    size_t at = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t end = temporaryLines.find('\n', at);
        if (end == std::string_view::npos)
            break; // no further .LS0 line
        out += Prefix(records[i], static_cast<int>(i + 1));
        out.append(temporaryLines.substr(at, end - at));
        out += "\r\n";
        at = end + 1;
    }
    return out;
}

} // namespace assembler

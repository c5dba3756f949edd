/*
 * Places code words in the image at state.code.programCounter and keeps a segment's addresses and
 * report flags in step. The public emitters end in Emit, which stores record and word, advances
 * the counter and returns the reports. A segment needs Init first, and the caller sets the
 * counter, which Init leaves alone.
 */
#include "segment_emitter/segment_emitter.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/code_record.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <string>

namespace debugger {
namespace {

int Emit(assembler::AsmState& state, SegmentDescriptor& segment, uint16_t word)
{
    int report = 0;
    uint32_t& counter = state.code.programCounter;
    // The record table and the word table have their own bounds, so each store is tested
    // separately; past both, the counter still moves on.
    if (counter < assembler::kCodeTableSize) {
        assembler::CodeRecord& record = state.memory.codeRecords[counter];
        // This test must come before the record is replaced, or the earlier use would be lost.
        if (!record.IsEmpty() && state.code.overwriteCheck && !segment.overlapReported) {
            segment.overlapReported = true;
            report |= kSegmentOverlap;
        }
        record = state.currentPosition;
        record.MarkUsed();
        state.code.NoteRecordsBelow(counter + 1);
    }
    if (counter < assembler::kCodeWordCount)
        state.memory.codeWords[counter] = word;
    ++counter;
    segment.next = static_cast<int32_t>(counter);
    segment.highWater = std::max(segment.highWater, segment.next);
    // next is one past the word, so a word at limit - 1 gives next == limit, which is still
    // inside.
    if (segment.next > segment.limit && !segment.overflowReported) {
        segment.overflowReported = true;
        report |= kSegmentPassedLimit;
    }
    return report;
}

} // namespace

void SegmentDescriptor::Init(assembler::AsmState& state, int32_t start, int32_t size, int32_t length)
{
    base = highWater = next = secondBase = start;
    presetEnd = start + size;
    limit = start + length;
    overflowReported = overlapReported = false;
    const int64_t first = std::clamp<int64_t>(start, 0, assembler::kCodeWordCount);
    // Both ends are held within the image; clamping the end to at least first turns a negative
    // length into an empty fill.
    const int64_t end = std::clamp<int64_t>(int64_t{start} + length, first, assembler::kCodeWordCount);
    std::fill(state.memory.codeWords + first, state.memory.codeWords + end, uint16_t{0});
}

// Only the addresses move; the words and records in the image stay where they are.
void SegmentDescriptor::Relocate(int32_t distance)
{
    for (int32_t* address : {&base, &highWater, &next, &secondBase, &presetEnd, &limit})
        *address += distance;
}

void ResetSegmentTable(SegmentTable& table)
{
    for (SegmentDescriptor& segment : table)
        segment.base = -1;
}

int EmitSegmentWord(assembler::AsmState& state, SegmentDescriptor& segment, uint16_t word)
{
    return Emit(state, segment, word);
}

int EmitSegmentPageWord(assembler::AsmState& state, SegmentDescriptor& segment, uint16_t word)
{
    // The block is marked before Emit, because Emit moves the counter on.
    assembler::MarkBlockUsed(state, state.code.programCounter);
    return Emit(state, segment, word);
}

std::optional<int> EmitBinaryFile(assembler::AsmState& state, SegmentDescriptor& segment,
                                  const std::filesystem::path& path, int itemBytes)
{
    if (itemBytes < 1 || itemBytes > 3)
        return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadRegularFile(path);
    if (!bytes)
        return std::nullopt;
    // Rounds up: 5 bytes make 3 items at width 2, and 2 items or 4 words at width 3.
    const size_t items = (bytes->size() + static_cast<size_t>(itemBytes) - 1) / static_cast<size_t>(itemBytes);
    const size_t words = items * (itemBytes == 3 ? 2 : 1);
    // Room is checked before the first word, so a failure places nothing; the min keeps the
    // subtraction from wrapping when the counter is already past the image.
    if (words > assembler::kCodeWordCount - std::min<size_t>(state.code.programCounter, assembler::kCodeWordCount))
        return std::nullopt;
    const auto byteAt = [&bytes](size_t at) { return at < bytes->size() ? static_cast<uint8_t>((*bytes)[at]) : 0u; };
    int report = 0;
    for (size_t item = 0; item < items; ++item) {
        const size_t at = item * static_cast<size_t>(itemBytes);
        const unsigned low = byteAt(at);
        const unsigned high = itemBytes >= 2 ? byteAt(at + 1) : 0u;
        report |= Emit(state, segment, static_cast<uint16_t>(low | high << 8));
        if (itemBytes == 3)
            report |= Emit(state, segment, static_cast<uint16_t>(byteAt(at + 2)));
    }
    return report;
}

} // namespace debugger

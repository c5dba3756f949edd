/*
 * Keeps the lines of a text in an ordered row of blocks, with starts_ giving the index of each
 * block's first line. A line index is resolved to a block and a line within it; the edit changes
 * that block, and when lines come or go the starts after it shift. Blocks are then split or merged
 * to keep to the line and byte bounds, which only a single long line may exceed. The views handed
 * out point into a block's string, so they must not be used after a change to the store.
 */
#include "editor/line_store.h"

#include "line_block.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <string>
#include <utility>

namespace editor {

LineStore::LineStore(int blockLines, int blockBytes)
    : blockLines_(std::max(1, blockLines)),
      blockBytes_(static_cast<size_t>(std::clamp(blockBytes, 1, static_cast<int>(kMostBlockBytes))))
{
}

// Defined here, where LineBlock is a complete type, as its unique_ptr needs.
LineStore::~LineStore() = default;
LineStore::LineStore(LineStore&&) noexcept = default;
LineStore& LineStore::operator=(LineStore&&) noexcept = default;

int LineStore::BlockLines(size_t block) const
{
    return blocks_[block]->Lines();
}

EditLine LineStore::LineOf(size_t block, int line) const
{
    const LineBlock& lines = *blocks_[block];
    return {lines.Text(line), lines.Flags(line), lines.Number(line)};
}

LineStore::Place LineStore::PlaceOf(int line) const
{
    assert(line >= 0 && line < lineCount_);
    const size_t cached = std::min(lastBlock_, blocks_.size() - 1);
    if (line >= starts_[cached] && line < starts_[cached] + BlockLines(cached))
        return {cached, line - starts_[cached]};
    auto after = std::upper_bound(starts_.begin(), starts_.end(), line);
    lastBlock_ = static_cast<size_t>(std::distance(starts_.begin(), after)) - 1;
    return {lastBlock_, line - starts_[lastBlock_]};
}

EditLine LineStore::Line(int index) const
{
    const Place place = PlaceOf(index);
    return LineOf(place.block, place.line);
}

std::string_view LineStore::Text(int index) const
{
    const Place place = PlaceOf(index);
    return blocks_[place.block]->Text(place.line);
}

void LineStore::SetFlags(int index, uint32_t flags)
{
    const Place place = PlaceOf(index);
    blocks_[place.block]->SetFlags(place.line, flags);
}

void LineStore::ShiftStarts(size_t fromBlock, int delta)
{
    for (size_t b = fromBlock; b < starts_.size(); ++b)
        starts_[b] += delta;
}

void LineStore::InsertBlock(size_t at, int start)
{
    blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(at), std::make_unique<LineBlock>());
    starts_.insert(starts_.begin() + static_cast<ptrdiff_t>(at), start);
}

// The number of lines stays the same, so no start after the new block has to shift.
void LineStore::Split(size_t block, int line)
{
    InsertBlock(block + 1, starts_[block] + line);
    blocks_[block]->SplitOff(line, *blocks_[block + 1]);
}

void LineStore::SplitIfFull(size_t block)
{
    const LineBlock& lines = *blocks_[block];
    // Halving 5 lines under a bound of 4 gives 2 and 3. The bound is at least 1, so neither half
    // is empty.
    if (lines.Lines() > blockLines_)
        Split(block, lines.Lines() / 2);
}

void LineStore::MergeIfSmall(size_t block)
{
    // An emptied block counts no lines, so it can go without shifting a start.
    if (blocks_[block]->Lines() == 0) {
        blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(block));
        starts_.erase(starts_.begin() + static_cast<ptrdiff_t>(block));
        return;
    }
    const LineBlock& lines = *blocks_[block];
    // A block is small when it is under a quarter of either bound, and it merges only if the
    // result keeps to both.
    if (lines.Lines() >= blockLines_ / 4 && lines.Bytes() >= blockBytes_ / 4)
        return;
    auto fits = [&](size_t other) {
        return lines.Lines() + BlockLines(other) <= blockLines_ && lines.Bytes() + blocks_[other]->Bytes() <= blockBytes_;
    };
    // The block joins its neighbour before it, else the one after it joins it.
    size_t first = block;
    if (block > 0 && fits(block - 1))
        first = block - 1;
    else if (block + 1 < blocks_.size() && fits(block + 1))
        first = block;
    else
        return;
    // The first block keeps its start, as the other's lines follow its own. The second is erased
    // only after its lines are copied.
    blocks_[first]->Append(*blocks_[first + 1]);
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(first) + 1);
    starts_.erase(starts_.begin() + static_cast<ptrdiff_t>(first) + 1);
}

// A line that is to grow past its block's byte bound gets a block of its own.
LineStore::Place LineStore::IsolateForGrowth(int line, size_t extra)
{
    Place place = PlaceOf(line);
    const LineBlock& lines = *blocks_[place.block];
    if (lines.Lines() == 1 || lines.Bytes() + extra <= blockBytes_)
        return place;
    if (place.line + 1 < lines.Lines())
        Split(place.block, place.line + 1);
    if (place.line > 0) {
        Split(place.block, place.line);
        place = {place.block + 1, 0};
    }
    lastBlock_ = place.block;
    return place;
}

void LineStore::InsertLine(int index, std::string_view text, uint32_t flags, int number)
{
    assert(index >= 0 && index <= lineCount_);
    // An index equal to lineCount_ is no line for PlaceOf to find, so it becomes the place after
    // the last block's last line.
    Place place = index < lineCount_ ? PlaceOf(index)
                  : blocks_.empty()  ? Place{0, 0}
                                     : Place{blocks_.size() - 1, BlockLines(blocks_.size() - 1)};
    if (blocks_.empty()) {
        InsertBlock(0, 0);
    } else if (blocks_[place.block]->Bytes() + text.size() > blockBytes_ ||
               (index == lineCount_ && BlockLines(place.block) >= blockLines_)) {
        // The line starts a block of its own, between the two halves of its place.
        const int count = BlockLines(place.block);
        if (place.line > 0 && place.line < count)
            Split(place.block, place.line);
        const size_t at = place.line == 0 ? place.block : place.block + 1;
        // The new block starts at index, and so does the block after it until ShiftStarts below
        // moves that one on by 1.
        InsertBlock(at, index);
        place = {at, 0};
    }
    blocks_[place.block]->InsertLine(place.line, text, flags, number);
    ++lineCount_;
    ShiftStarts(place.block + 1, 1);
    SplitIfFull(place.block);
}

void LineStore::RemoveLine(int index)
{
    const Place place = PlaceOf(index);
    blocks_[place.block]->RemoveLine(place.line);
    --lineCount_;
    // The starts shift before the merge, which may erase a block and so change the index of those
    // after it.
    ShiftStarts(place.block + 1, -1);
    MergeIfSmall(place.block);
}

void LineStore::AppendLine(std::string_view text, uint32_t flags, int number)
{
    if (blocks_.empty() || BlockLines(blocks_.size() - 1) >= blockLines_ ||
        blocks_.back()->Bytes() + text.size() > blockBytes_) {
        // A load's blocks fill alike: room for as many bytes as the one before.
        const size_t bytes = blocks_.empty() ? 0 : std::min(blocks_.back()->Bytes(), blockBytes_);
        if (!blocks_.empty())
            blocks_.back()->Shrink();
        InsertBlock(blocks_.size(), lineCount_);
        blocks_.back()->Reserve(blockLines_, bytes);
    }
    blocks_.back()->AppendLine(text, flags, number);
    ++lineCount_;
}

void LineStore::RemoveLines(int first, int count)
{
    count = std::min(count, lineCount_ - first);
    // The lines after a removed one move up, so the same index is removed each time.
    for (int i = 0; i < count; ++i)
        RemoveLine(first);
}

void LineStore::Clear()
{
    blocks_.clear();
    starts_.clear();
    lineCount_ = 0;
    lastBlock_ = 0;
}

std::vector<LineStore::MarkedLine> LineStore::MarkedLines() const
{
    std::vector<MarkedLine> marked;
    for (size_t b = 0; b < blocks_.size(); ++b)
        blocks_[b]->CollectSlots(starts_[b], marked);
    return marked;
}

void LineStore::RenumberLines()
{
    // Each block gets one run of numbers: a block that starts at index 100 is numbered from 101.
    for (size_t b = 0; b < blocks_.size(); ++b)
        blocks_[b]->Numbers().Assign(BlockLines(b), starts_[b] + 1);
}

void LineStore::Shrink()
{
    for (const std::unique_ptr<LineBlock>& block : blocks_)
        block->Shrink();
}

void LineStore::InsertText(int line, int column, std::string_view bytes)
{
    if (bytes.empty())
        return;
    const Place place = IsolateForGrowth(line, bytes.size());
    LineBlock& lines = *blocks_[place.block];
    // Measured after the isolation, which may have put the line in another block. A column outside
    // the line is clamped to its start or end.
    const size_t length = lines.Text(place.line).size();
    lines.InsertText(place.line, std::min(static_cast<size_t>(std::max(0, column)), length), bytes);
}

void LineStore::RemoveText(int line, int column, int count)
{
    const Place place = PlaceOf(line);
    LineBlock& lines = *blocks_[place.block];
    const size_t length = lines.Text(place.line).size();
    const size_t at = std::min(static_cast<size_t>(std::max(0, column)), length);
    // At length 10, column 8 and count 5 remove only 2 bytes. The line itself stays, even when it
    // is left empty.
    const size_t removed = std::min(static_cast<size_t>(std::max(0, count)), length - at);
    if (removed == 0)
        return;
    lines.RemoveText(place.line, at, removed);
    MergeIfSmall(place.block);
}

void LineStore::SplitLine(int line, int column)
{
    // An empty line goes in above, so the whole line moves down with its flags and number. The
    // lines inserted by a split have flags 0 and number 0.
    if (column <= 0) {
        InsertLine(line, {}, 0, 0);
        return;
    }
    const std::string_view text = Text(line);
    if (static_cast<size_t>(column) >= text.size()) {
        InsertLine(line + 1, {}, 0, 0);
        return;
    }
    // A copy, since RemoveText changes the string that text points into.
    const std::string tail(text.substr(static_cast<size_t>(column)));
    RemoveText(line, column, static_cast<int>(tail.size()));
    InsertLine(line + 1, tail, 0, 0);
}

// Returns the flags of the line that goes. An empty first line is itself removed, so that the next
// one keeps its flags and number; otherwise the next line's text is added to the first, which
// keeps its own.
uint32_t LineStore::JoinLine(int line)
{
    assert(line + 1 < lineCount_);
    if (Text(line).empty()) {
        const uint32_t flags = Line(line).flags;
        RemoveLine(line);
        return flags;
    }
    const EditLine next = Line(line + 1);
    // Copied before RemoveLine takes the bytes away.
    const std::string text(next.text);
    const uint32_t flags = next.flags;
    RemoveLine(line + 1);
    InsertText(line, static_cast<int>(Text(line).size()), text);
    return flags;
}

} // namespace editor

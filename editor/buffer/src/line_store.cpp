#include "editor/line_store.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

namespace editor {

LineStore::LineStore(int blockLines) : blockLines_(std::max(1, blockLines)) {}

size_t LineStore::BlockOf(int line) const
{
    assert(line >= 0 && line < lineCount_);
    const size_t cachedIndex = std::min(lastBlock_, blocks_.size() - 1);
    const Block& cached = blocks_[cachedIndex];
    if (line >= cached.start && line < cached.start + static_cast<int>(cached.lines.size()))
        return cachedIndex;
    auto after = std::upper_bound(blocks_.begin(), blocks_.end(), line,
                                  [](int wanted, const Block& block) { return wanted < block.start; });
    lastBlock_ = static_cast<size_t>(std::distance(blocks_.begin(), after)) - 1;
    return lastBlock_;
}

const EditLine& LineStore::Line(int index) const
{
    const Block& block = blocks_[BlockOf(index)];
    return block.lines[static_cast<size_t>(index - block.start)];
}

EditLine& LineStore::Line(int index)
{
    Block& block = blocks_[BlockOf(index)];
    return block.lines[static_cast<size_t>(index - block.start)];
}

void LineStore::ShiftStarts(size_t fromBlock, int delta)
{
    for (size_t b = fromBlock; b < blocks_.size(); ++b)
        blocks_[b].start += delta;
}

void LineStore::SplitIfFull(size_t block)
{
    std::vector<EditLine>& lines = blocks_[block].lines;
    if (static_cast<int>(lines.size()) <= blockLines_)
        return;
    const size_t keep = lines.size() / 2;
    Block tail;
    tail.start = blocks_[block].start + static_cast<int>(keep);
    tail.lines.assign(std::make_move_iterator(lines.begin() + static_cast<ptrdiff_t>(keep)),
                      std::make_move_iterator(lines.end()));
    lines.resize(keep);
    blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(block) + 1, std::move(tail));
}

void LineStore::MergeIfSmall(size_t block)
{
    if (blocks_[block].lines.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(block));
        return;
    }
    const size_t next = block + 1;
    if (next >= blocks_.size())
        return;
    const size_t size = blocks_[block].lines.size();
    const size_t both = size + blocks_[next].lines.size();
    if (static_cast<int>(size) >= blockLines_ / 4 || static_cast<int>(both) > blockLines_)
        return;
    std::vector<EditLine>& lines = blocks_[block].lines;
    std::vector<EditLine>& moved = blocks_[next].lines;
    lines.insert(lines.end(), std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(next));
}

void LineStore::InsertLine(int index, EditLine line)
{
    assert(index >= 0 && index <= lineCount_);
    if (index == lineCount_) {
        AppendLine(std::move(line));
        return;
    }
    const size_t b = BlockOf(index);
    Block& block = blocks_[b];
    block.lines.insert(block.lines.begin() + (index - block.start), std::move(line));
    ++lineCount_;
    ShiftStarts(b + 1, 1);
    SplitIfFull(b);
}

EditLine LineStore::RemoveLine(int index)
{
    const size_t b = BlockOf(index);
    Block& block = blocks_[b];
    auto at = block.lines.begin() + (index - block.start);
    EditLine removed = std::move(*at);
    block.lines.erase(at);
    --lineCount_;
    ShiftStarts(b + 1, -1);
    MergeIfSmall(b);
    return removed;
}

void LineStore::AppendLine(EditLine line)
{
    if (blocks_.empty() || static_cast<int>(blocks_.back().lines.size()) >= blockLines_) {
        Block block;
        block.start = lineCount_;
        block.lines.reserve(static_cast<size_t>(blockLines_));
        blocks_.push_back(std::move(block));
    }
    blocks_.back().lines.push_back(std::move(line));
    ++lineCount_;
}

void LineStore::RemoveLines(int first, int count)
{
    count = std::min(count, lineCount_ - first);
    for (int i = 0; i < count; ++i)
        RemoveLine(first);
}

void LineStore::Clear()
{
    blocks_.clear();
    lineCount_ = 0;
    lastBlock_ = 0;
}

void LineStore::InsertText(int line, int column, std::string_view bytes)
{
    std::string& text = Line(line).text;
    text.insert(std::min(static_cast<size_t>(column), text.size()), bytes);
}

void LineStore::RemoveText(int line, int column, int count)
{
    std::string& text = Line(line).text;
    const size_t at = std::min(static_cast<size_t>(column), text.size());
    text.erase(at, static_cast<size_t>(count));
}

void LineStore::SplitLine(int line, int column)
{
    if (column <= 0) {
        InsertLine(line, EditLine{});
        return;
    }
    std::string& text = Line(line).text;
    EditLine tail;
    if (static_cast<size_t>(column) < text.size()) {
        tail.text = text.substr(static_cast<size_t>(column));
        text.resize(static_cast<size_t>(column));
    }
    InsertLine(line + 1, std::move(tail));
}

EditLine LineStore::JoinLine(int line)
{
    assert(line + 1 < lineCount_);
    if (Line(line).text.empty())
        return RemoveLine(line);
    EditLine next = RemoveLine(line + 1);
    Line(line).text += next.text;
    return next;
}

} // namespace editor

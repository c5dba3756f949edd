/*
 * Keeps a run of lines as one string, with their ends, flags and numbers beside it. An end is a
 * 16-bit offset into the text, except that the last line's end is the text's size: n lines have n
 * - 1 stored ends, and a line alone in its block may be longer than an offset can hold. An edit
 * has to keep the text, these lists and the tally in slotted_ in step.
 */
#include "line_block.h"

#include <cassert>

namespace editor {

namespace {

// The slot in bits 0-9, the bookmark in bit 10, the lexer state in 11-13,
// a pane's warning in 14.
constexpr int kLexerShift = 29 - 11;
constexpr uint16_t kPackedBookmark = 1u << 10;
constexpr uint16_t kPackedWarning = 1u << 14;

// Bits outside these four groups are lost. Slot 5 with a bookmark, 0x01000005, packs to 0x405;
// kLineInComment moves from bit 30 to bit 12.
uint16_t PackFlags(uint32_t flags)
{
    return static_cast<uint16_t>((flags & kLineSlotMask) | (flags & kLineBookmark ? kPackedBookmark : 0) |
                                 ((flags & kLexerStateMask) >> kLexerShift) |
                                 (flags & kLineWarning ? kPackedWarning : 0));
}

uint32_t UnpackFlags(uint16_t packed)
{
    // The cast keeps bit 13 from being shifted into the sign of an int, and the mask drops the
    // slot bits, which land on bits 18-27.
    return (packed & kLineSlotMask) | (packed & kPackedBookmark ? kLineBookmark : 0) |
           ((static_cast<uint32_t>(packed) << kLexerShift) & kLexerStateMask) |
           (packed & kPackedWarning ? kLineWarning : 0);
}

} // namespace

uint32_t LineBlock::Flags(int line) const
{
    return UnpackFlags(flags_[static_cast<size_t>(line)]);
}

void LineBlock::SetFlags(int line, uint32_t flags)
{
    uint16_t& packed = flags_[static_cast<size_t>(line)];
    Count(packed, -1);
    packed = PackFlags(flags);
    Count(packed, 1);
}

// Moves the end of `fromLine` and those after it; for the last line there is nothing to move.
void LineBlock::ShiftEnds(int fromLine, ptrdiff_t delta)
{
    for (size_t i = static_cast<size_t>(fromLine); i < ends_.size(); ++i)
        ends_[i] = static_cast<uint16_t>(static_cast<ptrdiff_t>(ends_[i]) + delta);
}

void LineBlock::InsertText(int line, size_t column, std::string_view bytes)
{
    assert(Lines() == 1 || Bytes() + bytes.size() <= kMostBlockBytes);
    text_.insert(Start(line) + column, bytes);
    ShiftEnds(line, static_cast<ptrdiff_t>(bytes.size()));
}

void LineBlock::RemoveText(int line, size_t column, size_t count)
{
    text_.erase(Start(line) + column, count);
    ShiftEnds(line, -static_cast<ptrdiff_t>(count));
}

void LineBlock::InsertLine(int line, std::string_view text, uint32_t flags, int number)
{
    assert(Lines() == 0 || Bytes() + text.size() <= kMostBlockBytes);
    const size_t at = line < Lines() ? Start(line) : text_.size();
    text_.insert(at, text);
    const size_t index = static_cast<size_t>(line);
    if (line < Lines()) {
        // The new line ends where the old one starts, now moved on.
        ShiftEnds(line, static_cast<ptrdiff_t>(text.size()));
        ends_.insert(ends_.begin() + static_cast<ptrdiff_t>(index), static_cast<uint16_t>(at + text.size()));
    } else if (Lines() > 0) {
        ends_.push_back(static_cast<uint16_t>(at)); // the old last line now ends
    }
    flags_.insert(flags_.begin() + static_cast<ptrdiff_t>(index), PackFlags(flags));
    Count(flags_[index], 1);
    numbers_.Insert(line, number);
}

void LineBlock::AppendLine(std::string_view text, uint32_t flags, int number)
{
    assert(Lines() == 0 || Bytes() + text.size() <= kMostBlockBytes);
    if (Lines() > 0)
        ends_.push_back(static_cast<uint16_t>(text_.size()));
    text_.append(text);
    if (number != 0)
        numbers_.Insert(Lines(), number);
    flags_.push_back(PackFlags(flags));
    Count(flags_.back(), 1);
}

void LineBlock::RemoveLine(int line)
{
    const size_t start = Start(line);
    const size_t length = End(line) - start;
    text_.erase(start, length);
    const size_t index = static_cast<size_t>(line);
    if (!ends_.empty()) {
        // The last line's end is implied: removing it drops the end before it.
        ends_.erase(ends_.begin() + static_cast<ptrdiff_t>(index < ends_.size() ? index : index - 1));
        ShiftEnds(line, -static_cast<ptrdiff_t>(length));
    }
    Count(flags_[index], -1);
    flags_.erase(flags_.begin() + static_cast<ptrdiff_t>(index));
    numbers_.Remove(line);
}

void LineBlock::SplitOff(int line, LineBlock& tail)
{
    assert(line > 0 && line < Lines());
    const size_t at = Start(line);
    tail.text_.assign(text_, at);
    text_.resize(at);
    const size_t index = static_cast<size_t>(line);
    for (size_t i = index; i < ends_.size(); ++i)
        tail.ends_.push_back(static_cast<uint16_t>(ends_[i] - at));
    // Also drops the end of the line before the split, which is now the last.
    ends_.resize(index - 1);
    tail.flags_.assign(flags_.begin() + static_cast<ptrdiff_t>(index), flags_.end());
    flags_.resize(index);
    for (uint16_t packed : tail.flags_)
        tail.Count(packed, 1);
    slotted_ -= tail.slotted_;
    numbers_.SplitOff(line, tail.numbers_);
}

void LineBlock::Append(const LineBlock& other)
{
    assert(Bytes() + other.Bytes() <= kMostBlockBytes || other.Lines() == 0 || Lines() == 0);
    const size_t base = text_.size();
    // The old last line needs a stored end only when lines follow it.
    if (Lines() > 0 && other.Lines() > 0)
        ends_.push_back(static_cast<uint16_t>(base));
    for (uint16_t end : other.ends_)
        ends_.push_back(static_cast<uint16_t>(end + base));
    text_ += other.text_;
    numbers_.Append(other.numbers_, Lines());
    flags_.insert(flags_.end(), other.flags_.begin(), other.flags_.end());
    slotted_ += other.slotted_;
}

void LineBlock::Reserve(int lines, size_t bytes)
{
    text_.reserve(bytes);
    ends_.reserve(static_cast<size_t>(lines));
    flags_.reserve(static_cast<size_t>(lines));
}

void LineBlock::Shrink()
{
    // With 8000 bytes of text, up to 1000 unused bytes are left alone.
    if (text_.capacity() - text_.size() > text_.size() / 8)
        text_.shrink_to_fit(); // a copy, worth it only for much unused room
    ends_.shrink_to_fit();
    flags_.shrink_to_fit();
}

} // namespace editor

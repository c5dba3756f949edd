/*
 * Turns a block of items into rows of hexadecimal cells, and typed digits back into item values.
 * SetFormat fixes the digits and with them the item count; Layout then derives cells per row, line
 * count, cursor and scroll from these and the client area, so a format change has to be followed
 * by Layout. ReadCell takes a value from the source, or from the buffer when there is no source,
 * and RowText and Draw build their rows from it. OnChar goes the other way, from cursor column to
 * item and digit. Cursor columns count characters, while hPos_ and hPage_ count cells.
 */
#include "memory_dump/mem_dump.h"

#include "bars/layout_archive.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace views {
namespace {

constexpr int kInitialAddressDigits = 4;
constexpr int kInitialItemDigits = 2;
// The placeholder of an unavailable item, cut to the cell's width.
constexpr std::string_view kUnavailable = " --------";

// The group marks before every fourth cell, by the cell's number.
Colour GroupMarkColour(int cell)
{
    // Cells 4 and 12 take the first colour, 8 and 24 the second, multiples of 16 the third.
    if (cell & 4)
        return Colour::Of(224, 224, 128);
    return cell & 8 ? Colour::Of(160, 160, 0) : Colour::Of(128, 64, 0);
}

// Eight digits are a case of their own because shifting a 32-bit value by 32 is undefined; 2
// digits give 0xFF.
std::uint32_t DigitMask(int digits) { return digits >= 8 ? 0xFFFFFFFFu : (1u << (4 * digits)) - 1; }

} // namespace

int AlignedCellCount(int cells)
{
    constexpr int kSteps[][2] = {{2, 2}, {4, 4}, {8, 8}, {12, 12}, {16, 16}, {24, 24}};
    for (const auto& [limit, rounded] : kSteps) {
        if (cells <= limit)
            return rounded;
    }
    // Integer division rounds up to a multiple of 16: 25 cells give 40 / 16 * 16 = 32, and 33 give
    // 48.
    return (cells + 15) / 16 * 16;
}

MemDump::MemDump(TextCellMetrics metrics)
    : Text2_View(metrics, kInitialAddressDigits + 1, kInitialItemDigits + 1)
{
    hUnits_ = cellsPerRow_;
}

void MemDump::SetBuffer(const std::uint8_t* bytes, std::size_t size)
{
    // The bytes are not copied, so they must outlive the view.
    buffer_ = bytes;
    byteSize_ = static_cast<std::uint32_t>(std::min<std::size_t>(size, 0xFFFFFFFFu));
    SetFormat(0, kInitialItemDigits);
    Layout();
}

void MemDump::LoadBlock()
{
    if (!source_)
        return;
    std::int32_t value = 0;
    std::int32_t status = kDumpQuery;
    // The status word carries the operation in and the byte size out; a negative size counts as an
    // empty block. A value of 6 << 16 | 2 asks for 6 address digits and 2 item digits.
    source_(0, &value, &status);
    byteSize_ = static_cast<std::uint32_t>(std::max(status, 0));
    const auto answer = static_cast<std::uint32_t>(value);
    SetFormat(static_cast<int>(answer >> 16), static_cast<int>(answer & 0xFFFF));
    Layout();
}

void MemDump::SetFormat(int addressDigits, int itemDigits)
{
    if (itemDigits != 0) {
        // A source may answer anything: cells hold 1 to 8 digits.
        itemDigits_ = std::clamp(itemDigits, 1, 8);
        unitChars_ = itemDigits_ + 1;
        // A 4-bit item takes a whole byte of the block, like a byte item. Bytes that do not fill a
        // last item are dropped: 10 bytes shown with 8 digits are 2 items.
        itemCount_ = itemDigits_ < 3 ? byteSize_ : itemDigits_ == 4 ? byteSize_ / 2 : byteSize_ / 4;
        if (addressDigits == 0) {
            addressDigits = kInitialAddressDigits;
            // Four digits reach index 0xFFFF; one more is added for each further hexadecimal digit
            // of the last index. With 0x20000 items the last is 0x1FFFF, so the address takes 5.
            for (std::uint32_t high = itemCount_ > 0 ? (itemCount_ - 1) >> 16 : 0; high != 0; high >>= 4)
                ++addressDigits;
        }
    }
    if (addressDigits != 0) {
        addressDigits_ = std::clamp(addressDigits, 1, 8);
        fixedCols_ = addressDigits_ + 1;
    }
    Invalidate();
}

std::string MemDump::AddressFormat() const { return "%0" + std::to_string(addressDigits_) + "X "; }

std::string MemDump::AddressText(std::uint32_t index) const
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X ", addressDigits_, index);
    return text;
}

void MemDump::Resize(int width, int height)
{
    Text2_View::Resize(width, height);
    Layout();
}

void MemDump::Layout()
{
    if (itemCount_ == 0 || ClientWidth() <= 0 || ClientHeight() <= 0)
        return;
    // The cursor's item and digit, to find them again in the new rows.
    std::int64_t cur = std::int64_t{curLine_} * cellsPerRow_;
    int digit = 0;
    // Column fixedCols_ is the space before the first cell, so digits start one column further on.
    const bool inCells = curCol_ > fixedCols_;
    if (inCells) {
        // With 5 address columns and 3 characters a cell, column 18 gives d = 12: cell 4, first
        // digit.
        const int d = curCol_ - fixedCols_ - 1;
        cur += d / unitChars_;
        digit = d % unitChars_;
    }
    // The cursor may stand past the end of a short last row, or the block may have shrunk.
    cur = std::clamp<std::int64_t>(cur, 0, itemCount_ - 1);
    // Taken before cellsPerRow_ changes below, since topLine_ still counts rows of the old length.
    const std::int64_t topItem = std::int64_t{topLine_} * cellsPerRow_;

    dataCols_ = ClientWidth() / metrics_.charWidth;
    int cells = 1;
    if (dataCols_ < fixedCols_ + unitChars_) {
        // Too narrow for the address and one cell: one cell a row is kept, and dataCols_ holds
        // just the characters left for it.
        dataCols_ = std::max(dataCols_ - fixedCols_, 0);
    } else {
        cells = (dataCols_ - fixedCols_) / unitChars_;
        dataCols_ = cells * unitChars_;
    }
    hPage_ = cells;
    // Alignment can make the row longer than the window: 50 characters less 5 for the address fit
    // 15 byte cells, the row gets 16, and the last is reached by scrolling.
    cellsPerRow_ = alignCells_ ? AlignedCellCount(cells) : cells;
    hUnits_ = cellsPerRow_;
    // Rounds up so that a short last row counts as a line.
    lineCount_ = static_cast<int>((itemCount_ - 1 + cellsPerRow_) / cellsPerRow_);

    // The rows start where they started (a bar beside this one came or went);
    // they scroll only as far as the cursor's item needs.
    curLine_ = static_cast<int>(cur / cellsPerRow_);
    topLine_ = static_cast<int>(topItem / cellsPerRow_);
    EnsureLineVisible();

    if (inCells) {
        // The rows start at their first cell again unless the cursor's cell
        // would then be out of view: a bar that came beside this one and went
        // leaves no scroll behind.
        const int cell = static_cast<int>(cur % cellsPerRow_);
        // Scrolls just far enough to make the cursor's cell the last visible one: cell 15 with 13
        // cells in view gives 3.
        hPos_ = std::max(cell - std::max(hPage_, 1) + 1, 0);
        curCol_ = fixedCols_ + cell * unitChars_ + 1 + digit;
    }
    UpdateScrollBars();
    UpdateCaret();
    Invalidate();
}

void MemDump::SetAlignCells(bool align)
{
    alignCells_ = align;
    Layout();
    // Layout returns before its own Invalidate when there are no items or no area.
    Invalidate();
}

bool MemDump::ExchangeLayout(LayoutArchive& archive, bool debugLayout)
{
    if (!debugLayout)
        return true;
    std::int32_t align = alignCells_ ? 1 : 0;
    if (!archive.Exchange(align))
        return false;
    // After storing, the flag is unchanged and needs no new layout. On loading, a nonzero word
    // means aligned.
    if (!archive.IsStoring())
        SetAlignCells(align != 0);
    return true;
}

void MemDump::GoToAddress(std::uint32_t index)
{
    if (cellsPerRow_ <= 0)
        return;
    curLine_ = static_cast<int>(index / static_cast<std::uint32_t>(cellsPerRow_));
    curCol_ = fixedCols_ + unitChars_ * static_cast<int>(index % static_cast<std::uint32_t>(cellsPerRow_)) + 1;
    EnsureColumnVisible();
    EnsureLineVisible();
    OnCursorMoved();
    Invalidate();
}

std::uint32_t MemDump::BufferItem(std::uint32_t index) const
{
    const int bytes = itemDigits_ / 2;
    const std::size_t at = std::size_t{index} * static_cast<std::size_t>(std::max(bytes, 1));
    std::uint32_t value = 0;
    // The lowest address holds the lowest byte, so bytes 00 01 02 03 read as 03020100. A 4-bit
    // item still reads one byte, hence the max.
    for (int i = std::max(bytes, 1) - 1; i >= 0; --i)
        value = value << 8 | buffer_[at + static_cast<std::size_t>(i)];
    return value;
}

MemDump::Cell MemDump::ReadCell(std::uint32_t index, bool block) const
{
    std::uint32_t value = 0;
    bool changed = false;
    if (source_) {
        std::int32_t word = 0;
        std::int32_t status = block ? kDumpReadBlock : kDumpRead;
        source_(index, &word, &status);
        if (status == 0)
            return {std::string(kUnavailable.substr(0, static_cast<std::size_t>(unitChars_))), false};
        value = static_cast<std::uint32_t>(word);
        changed = status == 2;
    } else {
        value = BufferItem(index);
    }
    char text[16];
    // The width in the format only pads, so without the mask a value with higher bits set would
    // widen the cell and shift those after it.
    std::snprintf(text, sizeof text, " %0*X", itemDigits_, value & DigitMask(itemDigits_));
    return {text, changed};
}

std::uint32_t MemDump::FirstVisibleItem(int line) const
{
    return static_cast<std::uint32_t>(line) * static_cast<std::uint32_t>(cellsPerRow_)
           + static_cast<std::uint32_t>(hPos_);
}

int MemDump::VisibleCellsOf(int line) const
{
    const std::uint32_t first = FirstVisibleItem(line);
    if (line < 0 || line >= lineCount_ || first >= itemCount_)
        return 0;
    // Stops at the window's edge or the row's end, whichever comes first; the return below also
    // stops at the last item.
    const int inRow = std::min(hPage_, cellsPerRow_ - hPos_);
    return static_cast<int>(std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max(inRow, 0)), itemCount_ - first));
}

bool MemDump::PrepareBlock() const
{
    if (!source_)
        return false;
    const std::uint32_t first = static_cast<std::uint32_t>(topLine_) * static_cast<std::uint32_t>(cellsPerRow_);
    // Cells of the last row that lie right of the window are not asked for.
    const int after = std::max(cellsPerRow_ - (hPos_ + hPage_), 0);
    std::int64_t count = std::int64_t{visibleRows_} * cellsPerRow_ - after;
    // The block is one unbroken span from the first visible item, including hidden cells between
    // rows. With 8 rows of 16, hPos_ 1 and hPage_ 12, it is 128 - 3 - 1 = 124 items.
    count = std::min<std::int64_t>(count, std::int64_t{itemCount_} - first) - hPos_;
    std::int32_t value = static_cast<std::int32_t>(std::max<std::int64_t>(count, 0));
    std::int32_t status = kDumpPrepareBlock;
    source_(first + static_cast<std::uint32_t>(hPos_), &value, &status);
    return status == 1;
}

std::string MemDump::RowText(int line) const
{
    const int cells = VisibleCellsOf(line);
    if (cells == 0)
        return {};
    std::string text = AddressText(FirstVisibleItem(line));
    for (int i = 0; i < cells; ++i)
        text += ReadCell(FirstVisibleItem(line) + static_cast<std::uint32_t>(i), false).text;
    return text;
}

void MemDump::Draw(DisplayList& list) const
{
    if (itemCount_ == 0)
        return;
    // Must come before the cells are read; if the source did not prepare the block, they are read
    // one by one with kDumpRead.
    const bool block = PrepareBlock();
    const int charWidth = metrics_.charWidth;
    int rowsPainted = 0;
    int lastRowCells = 0;
    for (int row = 0; row < visibleRows_; ++row) {
        const int line = topLine_ + row;
        const int cells = VisibleCellsOf(line);
        if (cells == 0)
            break;
        lastRowCells = cells;
        const int y = row * RowHeight();
        const std::uint32_t first = FirstVisibleItem(line);
        // Runs of cells in one state share a text.
        std::string run = AddressText(first);
        int runStart = 0;
        // The address opens the first run as unchanged text, so it stays in the window colour even
        // when the first cell is changed.
        bool runChanged = false;
        for (int i = 0; i < cells; ++i) {
            const Cell cell = ReadCell(first + static_cast<std::uint32_t>(i), block);
            if (cell.changed != runChanged) {
                list.Text(runStart * charWidth, y, run, runChanged ? kChangedItemColour : Colour{Colour::WindowText});
                run.clear();
                // Counts from the first visible cell, so this is a screen column.
                runStart = fixedCols_ + i * unitChars_;
                runChanged = cell.changed;
            }
            run += cell.text;
        }
        list.Text(runStart * charWidth, y, run, runChanged ? kChangedItemColour : Colour{Colour::WindowText});
        ++rowsPainted;
    }
    // Thin bars before every fourth cell, in the space ahead of it, down to
    // the last row that has that cell (the last row may be short).
    for (int cell = (hPos_ / 4 + 1) * 4; cell < cellsPerRow_ && cell < hPos_ + hPage_; cell += 4) {
        // With 12 items in rows of 8, the second row ends before cell 4, so that mark is one row
        // high.
        const int rows = cell - hPos_ < lastRowCells ? rowsPainted : rowsPainted - 1;
        if (rows == 0)
            continue;
        const int x = (fixedCols_ + (cell - hPos_) * unitChars_) * charWidth;
        list.Fill(x + charWidth * 3 / 8, 0, std::max(charWidth * 2 / 8, 1), rows * RowHeight(), GroupMarkColour(cell));
    }
}

bool MemDump::OnChar(char c)
{
    if (IsFileDisplay() || itemCount_ == 0 || curLine_ < topLine_ || curLine_ >= topLine_ + visibleRows_
        || curCol_ < fixedCols_)
        return false;
    // Takes off the cells scrolled out on the left, leaving the offset within the visible cells.
    int k = curCol_ - fixedCols_ - hPos_ * unitChars_;
    if (k < 0 || k >= dataCols_)
        return false;
    int cell = hPos_;
    cell += k / unitChars_;
    k %= unitChars_;
    // The space before a cell takes no digit.
    if (k == 0)
        return false;
    const std::uint32_t item = static_cast<std::uint32_t>(curLine_) * static_cast<std::uint32_t>(cellsPerRow_)
                               + static_cast<std::uint32_t>(cell);
    int digit = 0;
    // Accepts both letter cases, and refuses the empty places after the last item.
    if (item >= itemCount_ || std::from_chars(&c, &c + 1, digit, 16).ec != std::errc())
        return false;

    std::int32_t value = 0;
    std::int32_t status = kDumpRead;
    source_(item, &value, &status);
    // An unavailable item is not written, yet the cursor still moves on and the character counts
    // as taken.
    if (status != 0) {
        std::uint32_t word = static_cast<std::uint32_t>(value);
        // k is 1 for the leftmost digit. In a byte 00, typing A shifts by 4 and gives A0; then 5
        // shifts by 0 and gives A5.
        const int shift = 4 * (itemDigits_ - k);
        word = itemDigits_ == 1 ? static_cast<std::uint32_t>(digit)
                                : (word & ~(0xFu << shift)) | static_cast<std::uint32_t>(digit) << shift;
        value = static_cast<std::int32_t>(word);
        status = kDumpWrite;
        source_(item, &value, &status);
    }

    if (k == itemDigits_ && item + 1 < itemCount_) {
        if (cell + 1 < cellsPerRow_) {
            curCol_ = fixedCols_ + (cell + 1) * unitChars_ + 1;
        } else {
            ++curLine_;
            curCol_ = fixedCols_ + 1;
            EnsureLineVisible();
        }
    } else {
        // After the last digit of the last item the cursor rests one character further on, where
        // another digit is refused.
        ++curCol_;
    }
    EnsureColumnVisible();
    OnCursorMoved();
    Invalidate();
    return true;
}

} // namespace views

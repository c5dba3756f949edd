// MemDump: a block of items (4-bit, byte, 16-bit or 32-bit) shown as rows of
// hexadecimal cells behind an address column, read through a memory
// window's data source (editable by typing digits) or from a file's bytes
// (read-only). Lays its cells out to the width, aligns rows to round counts.
// Qt-free; MemDumpWindow shows it.
#pragma once

#include "line_views/text2_view.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace views {

class LayoutArchive;

// The data source of a memory window: (item index, value in/out, operation
// in / status out), the operation being one of MemDumpOperation.
using MemDumpSource = std::function<void(std::uint32_t index, std::int32_t* value, std::int32_t* operation)>;

enum MemDumpOperation : std::int32_t {
    kDumpRead = 5,        // value; status 0 unavailable, 1 unchanged, 2 changed
    kDumpWrite = 6,
    kDumpQuery = 8,       // status: size in bytes; value: address digits << 16 | item digits
    kDumpPrepareBlock = 10, // value: items the paint may read; status 1 when prepared
    kDumpReadBlock = 11,  // as kDumpRead, from the prepared block
};

// Changed items are painted in this colour.
inline constexpr Colour kChangedItemColour = Colour::Of(255, 0, 0);

class MemDump : public Text2_View {
public:
    explicit MemDump(TextCellMetrics metrics);

    // A memory window's view reads and writes through `source`.
    void SetSource(MemDumpSource source) { source_ = std::move(source); }
    // A file display: `size` bytes that outlive the view; shown as bytes.
    void SetBuffer(const std::uint8_t* bytes, std::size_t size);
    // Without a data source the view shows a file and takes no typing.
    bool IsFileDisplay() const { return !source_; }

    // Asks the source for its block and format, then lays out.
    void LoadBlock();
    // Address digits (0: chosen from the item count) and item digits
    // (0: unchanged); the caller lays out again.
    void SetFormat(int addressDigits, int itemDigits);
    // Lays the cells out for the client area; nothing without items or area.
    void Layout();
    // Cursor on the first digit of item `index`, scrolled into view.
    void GoToAddress(std::uint32_t index);
    // A typed character; false when it was ignored.
    bool OnChar(char c);

    // The "Use HorzScroll" option: rows of a round number of cells.
    bool AlignCells() const { return alignCells_; }
    void SetAlignCells(bool align);
    // The memory tabs' layout data: in the debugging layout the align flag
    // as a 32-bit word; nothing otherwise. Lays out after a load; false when
    // the archive held no word to load.
    bool ExchangeLayout(LayoutArchive& archive, bool debugLayout);

    void Resize(int width, int height) override;
    void Draw(DisplayList& list) const override;

    std::uint32_t ItemCount() const { return itemCount_; }
    std::uint32_t ByteSize() const { return byteSize_; }
    int ItemDigits() const { return itemDigits_; }
    int AddressDigits() const { return addressDigits_; }
    int CellsPerRow() const { return cellsPerRow_; }
    int HPage() const { return hPage_; }
    int FixedCols() const { return fixedCols_; }
    // "%04X " with the address digits in place of the 4.
    std::string AddressFormat() const;
    // Line `line` as painted: the address of its first visible item and its
    // visible cells; empty past the items.
    std::string RowText(int line) const;

private:
    struct Cell {
        std::string text;
        bool changed = false;
    };
    // What the cell of `index` shows; `block` reads from a prepared block.
    Cell ReadCell(std::uint32_t index, bool block) const;
    std::string AddressText(std::uint32_t index) const;
    std::uint32_t BufferItem(std::uint32_t index) const;
    // The items of line `line` that show: from its first visible item,
    // within the window, the row and the items.
    std::uint32_t FirstVisibleItem(int line) const;
    int VisibleCellsOf(int line) const;
    // Asks the source to prepare the items a paint reads; true when it did.
    bool PrepareBlock() const;

    std::uint32_t itemCount_ = 0;
    std::uint32_t byteSize_ = 0;
    const std::uint8_t* buffer_ = nullptr;
    MemDumpSource source_;
    bool alignCells_ = true;
    int addressDigits_ = 4;
    int itemDigits_ = 2;
    int cellsPerRow_ = 16;
};

// Cells per row rounded for alignment: 2, 4, 8, 12, 16, 24, then multiples of 16.
int AlignedCellCount(int cells);

} // namespace views

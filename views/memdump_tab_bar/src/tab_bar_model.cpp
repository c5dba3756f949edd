/*
 * Decides what a tabbed view of memory cells, registers, tones and texts shows, and turns cursor
 * moves and typed digits into calls on the page's callbacks. SelectPage has to come first: it
 * unpacks the page's layout and state words into the sizes, sub-page, flags and cursor that the
 * other methods share. Reads then pass through CellIndex, which maps a column and row to the
 * page's own index, and Access, which carries value and status back. Values are fetched anew on
 * each request, while group names, flags and column starts are kept between calls.
 */
#include "memdump_tab_bar/tab_bar_model.h"

#include "memdump_tab_bar/page_texts.h"

#include <algorithm>
#include <cstdio>

namespace views {
namespace {

// Byte 0 is the lowest: a layout of 0x040810 gives 16, 8 and 4 for bytes 0, 1 and 2, which
// SelectPage takes as columns, rows and sub-pages.
int Byte(std::uint32_t word, int which) { return static_cast<int>((word >> (8 * which)) & 0xFF); }

// Widths in characters: a name and a value of a name and value page, a
// register group's value column at least, a grid's run statistics.
constexpr int kEntryNameChars = 22;
// Four digits, the most ValueDigits gives on these pages, with a space on either side.
constexpr int kEntryValueChars = 6;
constexpr int kGroupValueChars = 8;
constexpr int kStatisticsChars = 19;
constexpr int kNameValueRows = 8;

// A status holds two numbers: the mark in the low 16 bits, taken here, and a digit count in the
// high 16, taken by ValueDigits.
std::int32_t Mark(std::int32_t status) { return status & 0xFFFF; }

std::string Printf(const char* format, unsigned value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string PrintfWidth(const char* format, int width, unsigned value)
{
    char buffer[48];
    // The clamp keeps the padded number and the formats' spaces inside the buffer; printf would
    // read a negative width as left alignment.
    std::snprintf(buffer, sizeof buffer, format, std::clamp(width, 0, 32), value);
    return buffer;
}

std::string PrintfText(const char* format, const std::string& text)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, text.c_str());
    return buffer;
}

} // namespace

TabHBarModel::TabHBarModel(std::vector<TabPage> pages, TabBarDebugger debugger)
    : pages_(std::move(pages)), debugger_(std::move(debugger))
{
}

// The accessor receives the operation code and overwrites it with its status, hence the local
// copy. A page without an accessor answers status 0 and leaves value as the caller set it. A page
// must be selected, since current_ is used as an index unchecked.
std::int32_t TabHBarModel::Access(std::uint32_t index, std::int32_t& value, int operation) const
{
    std::int32_t op = operation;
    const TabPage& page = pages_[static_cast<size_t>(current_)];
    if (page.accessor)
        page.accessor(index, &value, &op);
    else
        op = 0;
    return op;
}

void TabHBarModel::SelectPage(int index)
{
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return;
    // Save the old page's position while current_, kind_ and the cursor still belong to it. Column
    // 5, row 3, sub-page 2 become 0x020305, which the Byte calls below unpack when the page is
    // selected again.
    if (current_ >= 0 && kind_ != kTonePage)
        pages_[static_cast<size_t>(current_)].state =
            static_cast<std::uint32_t>(column_ | row_ << 8 | subPage_ << 16);
    current_ = index;
    const TabPage& page = pages_[static_cast<size_t>(index)];
    kind_ = page.kind;
    columns_ = Byte(page.layout, 0);
    rows_ = Byte(page.layout, 1);
    subPages_ = Byte(page.layout, 2);
    groups_.clear();
    if (kind_ == kRegisterGroupPage) {
        groups_ = ParseRegisterGroups(page.texts ? page.texts(kPageQuery, 0) : std::string());
        // A zero column or row byte means that the group text decides: two columns, name and
        // value, for each group, and as many rows as the longest group has names.
        if (columns_ == 0)
            columns_ = 2 * static_cast<int>(groups_.size());
        for (const std::vector<std::string>& group : groups_)
            if (Byte(page.layout, 1) == 0)
                rows_ = std::max(rows_, static_cast<int>(group.size()));
    } else if (kind_ == kNameValuePage || kind_ == kRegisterNamePage) {
        columns_ = 4;
        rows_ = std::min(rows_, kNameValueRows);
    } else if (kind_ == kTonePage) {
        columns_ = kToneColumns;
        rows_ = kToneRows;
    }
    // The stored sub-page is capped at the last one; with no sub-pages at all the cap is 0.
    subPage_ = std::min(Byte(page.state, 2), std::max(subPages_ - 1, 0));
    flags_ = 0;
    if (IsGrid()) {
        std::int32_t value = 0;
        // For a query the answer comes back in value, not in the status. The flags must be known
        // before LayOutColumns, which asks ShowsRunStatistics.
        Access(0, value, kPageQuery);
        flags_ = value;
    }
    // Needs the final columns_ and rows_, because the stored position is clamped to them.
    SetCursor(Byte(page.state, 0), Byte(page.state, 1));
    LayOutColumns();
}

void TabHBarModel::SetSubPage(int subPage)
{
    subPage_ = std::clamp(subPage, 0, std::max(subPages_ - 1, 0));
    LayOutColumns();
}

void TabHBarModel::LayOutColumns()
{
    // Holds one more entry than there are columns: each width is added to the last start, so
    // neighbouring entries bound a column. Runs again on a sub-page change because group widths
    // depend on the cells shown.
    columnStarts_.assign(1, 0);
    const auto add = [this](int width) { columnStarts_.push_back(columnStarts_.back() + width); };
    if (IsGrid()) {
        columnStarts_[0] = RowLabelChars();
        for (int column = 0; column < columns_; ++column)
            add(CellDigits() + 2);
        // The statistics lines stand after the last cell.
        if (ShowsRunStatistics())
            add(kStatisticsChars);
    } else if (kind_ == kRegisterGroupPage) {
        // A group's names as wide as its longest, its values as their widest text.
        for (int column = 0; column < columns_; ++column) {
            int width = IsNameColumn(column) ? 1 : kGroupValueChars;
            for (int row = 0; row < rows_; ++row)
                width = std::max(width, static_cast<int>(Cell(column, row).text.size()));
            add(width + (IsNameColumn(column) ? 0 : 1));
        }
    } else if (HasNameColumns()) {
        for (int column = 0; column < columns_; ++column)
            add(IsNameColumn(column) ? kEntryNameChars : kEntryValueChars);
    } else if (kind_ == kTonePage) {
        add(kToneColumns);
    }
}

std::string TabHBarModel::NameAt(int column, int row) const
{
    if (!IsNameColumn(column) || row < 0 || row >= rows_)
        return {};
    if (kind_ == kRegisterGroupPage) {
        // Two columns share one group, counted on across sub-pages: with 4 columns, column 2 of
        // sub-page 1 is group (4 + 2) / 2 = 3.
        const auto group = static_cast<size_t>((subPage_ * columns_ + column) / 2);
        if (group >= groups_.size() || static_cast<size_t>(row) >= groups_[group].size())
            return {};
        return groups_[group][static_cast<size_t>(row)];
    }
    const TabPage& page = pages_[static_cast<size_t>(current_)];
    return page.texts ? page.texts(kPageRead, CellIndex(column, row)) : std::string();
}

std::int32_t TabHBarModel::ReadValue(int column, int row, std::int32_t& status) const
{
    std::int32_t value = 0;
    status = Access(CellIndex(column, row), value, kPageRead);
    return value;
}

int TabHBarModel::ValueDigits(std::int32_t status) const
{
    // Shifting as unsigned keeps a status with its top bit set from giving a negative count. A
    // count of 0 means the page's default, 2 digits for register groups and 4 otherwise.
    const int digits = static_cast<int>(static_cast<std::uint32_t>(status) >> 16);
    if (kind_ == kRegisterGroupPage)
        return digits == 0 ? 2 : std::min(digits, 8);
    return digits == 0 ? 4 : std::min(digits, 4);
}

TabBarCell TabHBarModel::Cell(int column, int row) const
{
    if (IsGrid())
        return GridCell(column, row);
    if (!HasNameColumns() || current_ < 0)
        return {};
    // A value's name stands in the column to its left. On a group page a missing name means there
    // is no register, so the cell is empty and the accessor is not asked.
    const std::string name = NameAt(IsNameColumn(column) ? column : column - 1, row);
    if (kind_ == kRegisterGroupPage && name.empty())
        return {};
    if (IsNameColumn(column))
        return {kind_ == kRegisterGroupPage ? " " + name : PrintfText(" %-20.20s ", name)};
    std::int32_t status = 0;
    const auto value = static_cast<unsigned>(ReadValue(column, row, status));
    // Mark 0 is a value that cannot be shown: blanks hold its place. Mark 2 further down turns the
    // text red.
    if (Mark(status) == 0)
        return {std::string(kind_ == kRegisterGroupPage ? kGroupValueChars : kEntryValueChars, ' ')};
    const char* format = kind_ == kRegisterGroupPage ? " %0*X    " : " %0*X ";
    return {PrintfWidth(format, ValueDigits(status), value), Mark(status) == 2};
}

std::string TabHBarModel::CursorValueText() const
{
    if (IsGrid()) {
        const std::string text = GridCell(column_, row_).text;
        // GridCell puts one space on each side of the digits; both are cut off, so \" 5 \" gives
        // \"5\".
        return text.substr(1, text.size() - 2);
    }
    std::int32_t status = 0;
    const auto value = static_cast<unsigned>(ReadValue(column_, row_, status));
    return PrintfWidth("%0*X", ValueDigits(status), value);
}

int TabHBarModel::CursorDigits() const
{
    if (IsGrid())
        return std::max(CellDigits(), 1);
    std::int32_t status = 0;
    ReadValue(column_, row_, status);
    return ValueDigits(status);
}

NameClick TabHBarModel::ClickName(int column, int row)
{
    if (kind_ != kRegisterNamePage || !IsNameColumn(column))
        return NameClick::kNone;
    const std::string name = NameAt(column, row);
    // Looked at before the build state, so a click on a blank entry gives kNone and not a refusal.
    if (name.empty())
        return NameClick::kNone;
    if (!debugger_.lastBuildSucceeded || !debugger_.lastBuildSucceeded())
        return NameClick::kRefused;
    if (debugger_.showRegister)
        debugger_.showRegister(name);
    return NameClick::kShown;
}

// Gives kToneRows lines, some perhaps empty, by reading characters until a zero ends the row.
// Without an accessor there are no lines at all.
std::vector<std::string> TabHBarModel::ToneLines() const
{
    std::vector<std::string> lines;
    if (kind_ != kTonePage || !pages_[static_cast<size_t>(current_)].accessor)
        return lines;
    for (int row = 0; row < kToneRows; ++row) {
        std::string line;
        for (int column = 0; column < kToneColumns; ++column) {
            std::int32_t value = 0;
            Access(static_cast<std::uint32_t>(row * kToneColumns + column), value, kPageRead);
            const char c = static_cast<char>(value & 0xFF);
            if (c == 0)
                break;
            // Bytes from 0x80 up become dots whether char is signed or not: they compare either
            // below the space or above 0x7F.
            line += c >= ' ' && c < 0x7F ? c : '.';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ToneSample> TabHBarModel::TonePlot() { return ToneSamples(); }

std::string TabHBarModel::PageText() const
{
    if (current_ < 0)
        return {};
    const TabPage& page = pages_[static_cast<size_t>(current_)];
    if (kind_ == kTextPage)
        return page.texts ? page.texts(kPageRead, 0) : std::string();
    if (kind_ == kSampleTextPage)
        return SampleDump(page.accessor);
    return {};
}

std::vector<std::string> TabHBarModel::StatisticsLines() const
{
    if (!IsGrid() || !ShowsRunStatistics())
        return {};
    return RunStatisticsLines(debugger_.runStatistics ? debugger_.runStatistics() : RunStatistics{});
}

bool TabHBarModel::ShowsSubPageSelector(int clientWidth, int charWidth) const
{
    return current_ >= 0 && clientWidth > 32 * charWidth && subPages_ > 0;
}

std::vector<std::string> TabHBarModel::SubPageLabels() const
{
    std::vector<std::string> labels;
    const unsigned pageCells = static_cast<unsigned>(columns_ * rows_);
    const unsigned size = pageCells * static_cast<unsigned>(subPages_);
    // The digits follow the highest address, which is one below the size, hence <=: 0x1000 cells
    // end at 0xFFF and need three. With 16 x 8 cells and 4 sub-pages the size is 0x200 and the
    // second label is 0x080.
    const char* format = size <= 0x1000 ? "0x%03X" : size <= 0x10000 ? "0x%04X" : size <= 0x100000 ? "0x%05X" : "0x%06X";
    for (int sub = 0; sub < subPages_; ++sub)
        labels.push_back(kind_ == kRegisterGroupPage ? Printf("Page%X", static_cast<unsigned>(sub))
                                                     : Printf(format, static_cast<unsigned>(sub) * pageCells));
    return labels;
}

bool TabHBarModel::ShowsRunStatistics() const
{
    return (flags_ & 1) && !(debugger_.iceInUse && debugger_.iceInUse());
}

std::string TabHBarModel::RowLabel(int row) const
{
    // Index of the row's first cell: sub-page 1 of 8 rows, row 1, 16 columns gives (8 + 1) * 16 =
    // 0x90. The page form of the label counts in blocks of 16 cells.
    const auto first = static_cast<unsigned>((subPage_ * rows_ + row) * columns_);
    return RowLabelChars() == 7 ? Printf(" Page%X ", first / 16) : Printf(" %04X ", first);
}

TabBarCell TabHBarModel::GridCell(int column, int row) const
{
    std::int32_t value = 0;
    const std::int32_t status = Access(CellIndex(column, row), value, kPageRead);
    // Anything but mark 1 is red here, so a cell that is not available shows red too, unlike in
    // Cell, where it is blank.
    return {PrintfWidth(" %0*X ", CellDigits(), static_cast<unsigned>(value)), (status & 0xFFFF) != 1};
}

// The division by 2 gives a name and its value the same index and has to come before the
// multiplication: on a group page of 4 columns and 6 rows, sub-page 1, column 3, row 2 is 7 / 2 *
// 6 + 2 = 20. Name and value pages step by 128 for each column pair, however few rows are shown.
std::uint32_t TabHBarModel::CellIndex(int column, int row) const
{
    if (kind_ == kRegisterGroupPage)
        return static_cast<std::uint32_t>((subPage_ * columns_ + column) / 2 * rows_ + row);
    if (kind_ == kNameValuePage || kind_ == kRegisterNamePage)
        return static_cast<std::uint32_t>((subPage_ * columns_ + column) / 2 * 128 + row);
    return static_cast<std::uint32_t>((subPage_ * rows_ + row) * columns_ + column);
}

int TabHBarModel::FirstCursorColumn() const { return HasNameColumns() ? 1 : 0; }

int TabHBarModel::CursorStep() const { return HasNameColumns() ? 2 : 1; }

int TabHBarModel::LastCursorColumn() const
{
    const int first = FirstCursorColumn();
    if (columns_ <= first)
        return first;
    // Rounds down to a column the cursor can reach: 4 columns with names give 1 + 2 / 2 * 2 = 3.
    return first + (columns_ - 1 - first) / CursorStep() * CursorStep();
}

void TabHBarModel::SetCursor(int column, int row)
{
    // std::clamp needs an upper bound no lower than the lower one, so a page without rows gets the
    // range 0 to 0.
    row_ = std::clamp(row, 0, std::max(rows_ - 1, 0));
    column_ = std::clamp(column, FirstCursorColumn(), LastCursorColumn());
    // A name column inside the range moves to the value on its left: column 2 becomes 1. Column 0
    // was already raised to 1 by the clamp.
    if ((column_ - FirstCursorColumn()) % CursorStep() != 0)
        column_ -= 1;
}

// Up and down stop at the edges through SetCursor's clamp. Left and right go on in the
// neighbouring row, and stay put at the first and last cell.
void TabHBarModel::MoveCursor(int direction)
{
    switch (direction) {
    case kCursorUp:
        SetCursor(column_, row_ - 1);
        break;
    case kCursorDown:
        SetCursor(column_, row_ + 1);
        break;
    case kCursorLeft:
        if (column_ > FirstCursorColumn())
            column_ -= CursorStep();
        else if (row_ > 0)
            SetCursor(LastCursorColumn(), row_ - 1);
        break;
    case kCursorRight:
        if (column_ < LastCursorColumn())
            column_ += CursorStep();
        else if (row_ < rows_ - 1)
            SetCursor(FirstCursorColumn(), row_ + 1);
        break;
    default:
        break;
    }
}

std::optional<CellEditResult> TabHBarModel::ApplyCellEdit(std::string_view text, int width)
{
    // Run state 5 refuses the edit before anything is written.
    if (current_ < 0 || (debugger_.runState && debugger_.runState() == 5))
        return std::nullopt;
    std::uint32_t typed = 0;
    bool any = false;
    // Takes the leading upper-case hex digits and stops at the first other character, a lower-case
    // letter included. More than eight digits push the first ones out of the 32 bits.
    for (char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            break;
        typed = typed << 4 | static_cast<std::uint32_t>(digit);
        any = true;
    }
    if (!any)
        return std::nullopt;
    const std::uint32_t index = CellIndex(column_, row_);
    auto value = static_cast<std::int32_t>(typed);
    Access(index, value, kPageWrite);
    std::int32_t readBack = 0;
    // The cell may keep less than was written, so the text shown afterwards comes from what it now
    // holds.
    Access(index, readBack, kPageRead);
    CellEditResult result{std::string(text), static_cast<int>(text.size())};
    if (static_cast<std::uint32_t>(readBack) != typed) {
        result.text = PrintfWidth("%0*X", width, static_cast<unsigned>(readBack));
        // The caret goes to the first character that changed: \"3C\" read back as 0xC becomes
        // \"0C\" with the caret at 0. Passing both ends lets the texts differ in length.
        const auto differs = std::mismatch(result.text.begin(), result.text.end(), text.begin(), text.end()).first;
        result.caret = static_cast<int>(differs - result.text.begin());
    }
    if (debugger_.notifyFrame)
        debugger_.notifyFrame(kNotifyCellEdited);
    return result;
}

} // namespace views

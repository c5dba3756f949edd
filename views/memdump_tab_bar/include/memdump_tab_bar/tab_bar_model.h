// The memory dump tab bar's pages without its widgets: one tab per page of
// the page table, the sub-page labels, the row labels, cells and indices of
// each page kind, the cursor with the state word each page keeps, and the
// cell edit through the page's accessor. GUI thread. Qt-free.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace views {

// The memory-window accessor contract: the operation goes in, the status comes out.
using PageAccessor = std::function<void(std::uint32_t index, std::int32_t* value, std::int32_t* operation)>;

enum TabPageKind : int {
    kRegisterGroupPage = 1,
    kNameValuePage = 2,
    kRegisterNamePage = 3, // a click on a name shows the register
    kTonePage = 4,
    kTextPage = 5,
    kSampleTextPage = 6,
    kFirstGridPage = 7, // a grid of (kind - 6)-digit cells
};

enum PageOperation : int { kPageRead = 5, kPageWrite = 6, kPageQuery = 7 };
enum CursorMove : int { kCursorUp = 0, kCursorDown = 1, kCursorLeft = 2, kCursorRight = 3 };
// The main frame's notification after a cell was edited.
inline constexpr int kNotifyCellEdited = 10;

// State word: column bits 0-7, row 8-15, sub-page 16-23. Layout word:
// columns, rows and sub-page count in the same places.
struct TabPage {
    int kind = kFirstGridPage;
    std::string name;
    std::uint32_t state = 0;
    std::uint32_t layout = 0;
    PageAccessor accessor;
};

struct TabBarCell {
    std::string text;
    bool red = false; // changed, or not available
};

struct TabBarDebugger {
    std::function<int()> runState; // 5 is "/Trace": cells are not edited
    std::function<bool()> iceInUse;
    std::function<void(int code)> notifyFrame;
};

struct CellEditResult {
    std::string text; // as the cell now reads, to the edit's width
    int caret = 0;    // past the digits that did not change
};

class TabHBarModel {
public:
    TabHBarModel(std::vector<TabPage> pages, TabBarDebugger debugger);

    const std::vector<TabPage>& Pages() const { return pages_; }
    // -1 until a tab is selected.
    int CurrentPage() const { return current_; }
    // The old page keeps its cursor and sub-page (not a tone page).
    void SelectPage(int index);

    int Kind() const { return kind_; }
    bool IsGrid() const { return kind_ >= kFirstGridPage; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int SubPages() const { return subPages_; }
    int SubPage() const { return subPage_; }
    void SetSubPage(int subPage);
    int CursorColumn() const { return column_; }
    int CursorRow() const { return row_; }

    // Above 32 character widths, for a page with sub-pages.
    bool ShowsSubPageSelector(int clientWidth, int charWidth) const;
    std::vector<std::string> SubPageLabels() const;

    // Grid pages.
    int CellDigits() const { return kind_ - 6; }
    int RowLabelChars() const { return flags_ & 2 ? 7 : 6; }
    bool ShowsRunStatistics() const;
    std::string RowLabel(int row) const;
    TabBarCell GridCell(int column, int row) const;

    // The accessor index of a cell, by the page's kind.
    std::uint32_t CellIndex(int column, int row) const;
    void SetCursor(int column, int row);
    void MoveCursor(int direction);

    // The edit's hexadecimal text written to the cursor's cell. Nothing
    // when the run is traced or the text holds no digit; the text read back
    // when it differs from the one written.
    std::optional<CellEditResult> ApplyCellEdit(std::string_view text, int width);

private:
    std::int32_t Access(std::uint32_t index, std::int32_t& value, int operation) const;
    // Kinds 1 to 3 alternate name and value columns: the cursor keeps to values.
    int FirstCursorColumn() const;
    int CursorStep() const;
    int LastCursorColumn() const;

    std::vector<TabPage> pages_;
    TabBarDebugger debugger_;
    int current_ = -1;
    int kind_ = 0;
    int columns_ = 0, rows_ = 0, subPages_ = 0, subPage_ = 0;
    int column_ = 0, row_ = 0;
    std::int32_t flags_ = 0;
};

} // namespace views

// The memory dump tab bar's pages without its widgets: one tab per page of
// the page table, the sub-page labels, the columns, cells and indices of
// each page kind (register groups, name and value lists, the tone page,
// text pages, grids), the cursor with the state word each page keeps, and
// the cell edit through the page's accessor. GUI thread. Qt-free.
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
// A page's texts, which cannot travel in the accessor's 32-bit value word.
// Operation 7 of a register-group page: its layout string, one group a
// line, each the group's register names separated by commas. Operation 5:
// the name of entry `index` of a name and value page, the text of a text
// page (index 0).
using PageTextSource = std::function<std::string(int operation, std::uint32_t index)>;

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
    PageTextSource texts;
};

struct TabBarCell {
    std::string text;
    bool red = false; // changed, or not available
};

// What a grid's statistics lines show of the simulated run.
struct RunStatistics {
    long simTimeMs = 0;
    long cyclesPerSecond = 0;
    std::uint32_t tracePosition = 0xFFFFFFFF; // index in bits 16-31, count in bits 0-15
};

struct TabBarDebugger {
    std::function<int()> runState; // 5 is "/Trace": cells are not edited
    std::function<bool()> iceInUse;
    std::function<void(int code)> notifyFrame;
    // A click on a register's name shows it, once a build succeeded.
    std::function<bool()> lastBuildSucceeded;
    std::function<void(const std::string& name)> showRegister;
    std::function<RunStatistics()> runStatistics;
};

inline constexpr const char* kSearchRegisterRefusedText = "Must after assembly ok,\nthen can search the register !!!";
enum class NameClick { kNone, kShown, kRefused };

// One sample of the tone page's plot: two tones and their sum, each from -1 to 1 (the sum to 2.6).
struct ToneSample {
    int x = 0;
    double low = 0, high = 0, sum = 0;
};
// The tone page's rows and columns.
inline constexpr int kToneRows = 5;
inline constexpr int kToneColumns = 80;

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

    // Kinds 1-3 and the grids have cells under a cursor; kinds 1-3 alternate name and value columns.
    bool HasCells() const { return HasNameColumns() || IsGrid(); }
    bool HasNameColumns() const { return kind_ >= kRegisterGroupPage && kind_ <= kRegisterNamePage; }
    bool IsNameColumn(int column) const { return HasNameColumns() && column % 2 == 0; }
    // Where each column starts, in character widths from the data area's
    // left, and last where the page ends (a grid's run statistics included).
    const std::vector<int>& ColumnStarts() const { return columnStarts_; }
    // The text of any cell of kinds 1-3 and the grids; empty beyond a
    // register group's names.
    TabBarCell Cell(int column, int row) const;
    // The cursor cell's digits for the edit, and how many it takes.
    std::string CursorValueText() const;
    int CursorDigits() const;
    // Kind 1: the register groups of the layout string.
    const std::vector<std::vector<std::string>>& RegisterGroups() const { return groups_; }
    // Kind 3: a click on a name shows that register; refused before a build succeeded.
    NameClick ClickName(int column, int row);
    // Kind 4: with an accessor, the rows of characters it holds; else the
    // plot of the two tones and their sum.
    std::vector<std::string> ToneLines() const;
    static std::vector<ToneSample> TonePlot();
    // Kinds 5 and 6: the text page's text; the sample dump of 16 lines.
    std::string PageText() const;
    // A grid's statistics lines beside its first rows, while they show.
    std::vector<std::string> StatisticsLines() const;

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
    void LayOutColumns();
    // The register or entry name of a name column's cell; empty for none.
    std::string NameAt(int column, int row) const;
    // A value of kinds 1-3 read at the cell, with its status.
    std::int32_t ReadValue(int column, int row, std::int32_t& status) const;
    int ValueDigits(std::int32_t status) const;
    int CursorStep() const;
    int LastCursorColumn() const;

    std::vector<TabPage> pages_;
    TabBarDebugger debugger_;
    int current_ = -1;
    int kind_ = 0;
    int columns_ = 0, rows_ = 0, subPages_ = 0, subPage_ = 0;
    int column_ = 0, row_ = 0;
    std::int32_t flags_ = 0;
    std::vector<std::vector<std::string>> groups_;
    std::vector<int> columnStarts_;
};

} // namespace views

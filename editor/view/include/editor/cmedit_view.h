// The view of a source window without the window system: layout in
// character cells, scrolling, the caret and the selection in display
// columns, the keys, the mouse, bookmarks, the go-to operations, the
// breakpoint toggle, and what each line and the margin show. EditView turns
// a window's events into these calls and paints what they report.
// Positions here are display columns and 0-based lines; pixels are those of
// the text area, (0, 0) its top left corner.
#pragma once

#include "editor/display_columns.h"
#include "editor/document_observer.h"
#include "editor/edit_buffer.h"
#include "editor/edit_debugger.h"
#include "editor/line_colouring.h"
#include "editor/line_places.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace editor {

class CMEditDoc;
class OutputPane;
class ViewEnvironment;

struct CellPosition {
    int line = 0;
    int column = 0; // display column
    bool operator==(const CellPosition&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CellPosition& cell)
{
    return out << '(' << cell.line << ',' << cell.column << ')';
}

// A scroll bar as the view sets it: `maximum` includes the page, so the
// highest position is maximum - page + 1 (the horizontal bar goes to 1024).
struct ScrollBarModel {
    int maximum = 0;
    int page = 0;
    int position = 0;
    bool operator==(const ScrollBarModel&) const = default;
};

// Scroll codes of the bars and the keys.
enum ScrollCode : int {
    kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3,
    kThumbPosition = 4, kThumbTrack = 5, kTop = 6, kBottom = 7, kSetPosition = 9,
};
inline constexpr int kLastFirstColumn = 1024;

enum class ViewKey {
    Other, PageUp, PageDown, End, Home, Left, Right, Up, Down, Insert, Delete, Backspace,
    Shift, F2, F4, F6, Tab, Letter, Swallowed,
};
struct KeyPress {
    ViewKey key = ViewKey::Other;
    char letter = 0; // 'A'..'Z' for ViewKey::Letter
    bool shift = false;
    bool ctrl = false;
};
struct KeyOutcome {
    bool handled = false;
    int command = 0;          // a command the key leads to, to run by id
    bool closeWindow = false; // Ctrl+F4
};

enum class PressResult { Ignored, Captured, StartDrag };
enum class Pointer { Arrow, IBeam };

struct TipAction {
    enum Kind { Keep, Hide, Show } kind = Keep;
    std::string text;
    int x = 0; // where the tip goes, pixels of the text area
    int y = 0;
};

// A line as it is painted: its cells (ExpandLine), the characters of several
// bytes over them and their encoding, and its colour runs. A long line's
// cells start near the view's first column and end a little after its last.
struct PaintedLine {
    std::string expanded;
    std::vector<CellCharacter> characters;
    TextEncoding encoding = TextEncoding::CodePage936;
    LineColours colours;
    int firstColumn = 0; // the display column of the first cell
};

// What the margin and the marks over the text show during one paint.
struct MarginMarks {
    MarkedLines debugger;
    uint32_t pcMarker = 0;
    int statementLine = 0; // 1-based, 0 none
    struct LuMark {
        int line; // 0-based
        int column;
    };
    bool luView = false; // the document is the debugged Lu script
    std::vector<LuMark> luBreakpoints;
};

class CMEditView : public DocumentObserver {
public:
    CMEditView(CMEditDoc& document, ViewEnvironment& environment);
    ~CMEditView() override;
    CMEditView(const CMEditView&) = delete;
    CMEditView& operator=(const CMEditView&) = delete;

    CMEditDoc& Document() const { return document_; }
    EditBuffer& Buffer() { return buffer_; }
    const EditBuffer& Buffer() const { return buffer_; }
    ViewEnvironment& Environment() const { return environment_; }

    bool Editable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }
    bool Colouring() const { return colouring_; }
    int MarginWidth() const { return marginWidth_; }
    int CharWidth() const;
    int LineHeight() const;

    // Caret, selection and scrolling start again (also after a reload).
    void Reset();

    // Layout for a text area of `width` x `height` pixels (margin included).
    void Layout(int width, int height);
    int FirstLine() const { return firstLine_; }
    int FirstColumn() const { return firstColumn_; }
    int VisibleLines() const { return visibleLines_; }
    int VisibleColumns() const { return visibleColumns_; }
    int FullLines() const { return fullLines_; }
    int FullColumns() const { return fullColumns_; }
    // Source lines per vertical scroll unit: 1 below 32768 lines.
    int VerticalScale() const;
    ScrollBarModel VerticalBar() const;
    ScrollBarModel HorizontalBar() const;
    // Answer whether the first line or column changed.
    bool VScroll(int code, int position = 0);
    bool HScroll(int code, int position = 0);
    // `notches` away from the user (up) are positive.
    bool Wheel(int notches, int linesPerNotch, bool shift, bool ctrl);

    CellPosition Caret() const;
    // Puts the caret at a cell (snapped left) without a selection.
    void PlaceCaret(CellPosition cell);
    // Whether the caret lies in the visible lines and columns.
    bool CaretInView() const;
    void BringCaretIntoView();
    // The display column of a byte column of a line, and back.
    int DisplayColumn(int line, int byteColumn) const;
    TextPosition TextAt(CellPosition cell, bool snapRight = false) const;
    // The long lines' saved places (tests look at them).
    const LinePlaces& Places() const { return places_; }
    // The top left pixel of a cell of the text area.
    int XOfColumn(int column) const { return marginWidth_ + (column - firstColumn_) * CharWidth(); }
    int YOfLine(int line) const { return (line - firstLine_) * LineHeight(); }

    // Keys (the tip is hidden first) and typed bytes. TakesKey answers,
    // without acting, whether KeyDown would handle the key.
    KeyOutcome KeyDown(const KeyPress& press);
    bool TakesKey(const KeyPress& press) const;
    void TypeBytes(std::string_view bytes);
    // Shift+Tab: the caret goes back to the previous tab stop.
    void BackTab();

    // The mouse. Move and tick answer the auto-scroll interval in ms, 0 none.
    PressResult ButtonDown(int x, int y, bool shift, bool focused);
    int ButtonMove(int x, int y);
    void AutoScrollTick();
    void ButtonUp();
    void DoubleClick(int x, int y);
    bool Captured() const { return captured_; }
    Pointer PointerAt(int x, int y) const;
    TipAction Hover(int x, int y, bool shift, bool inside);
    // A key was pressed: a shown tip goes and stays away until the mouse moves.
    TipAction SuppressTip();
    // The place a drop at (x, y) goes; the selection is not touched.
    TextPosition DropPositionAt(int x, int y);
    // A drag over the view scrolls near the top and bottom edges: the
    // interval of AutoScrollTick in ms, 0 none.
    int DragScrollAt(int y);

    // Commands: the enabled state of those the view decides, none for others.
    std::optional<bool> CommandEnabled(int id, bool focused, bool clipboardHasText) const;
    void SelectAll();
    void NextBookmark();
    void PreviousBookmark();
    void ToggleBookmark();
    void ClearBookmarks();

    // Operations for the rest of the program (lines 1-based).
    void GoToLine(int line);
    void GoToLineNumber(int number);
    void GoToMarkedLine(int defaultLine, int query);
    void ShowStatement(int line, int column, int endColumn);
    // A search's match selected, its end the caret; a line outside the view
    // is centred with `centre`, else scrolled in the least. The status bar
    // shows the caret's position.
    void SelectMatch(TextRange match, bool centre);
    void ToggleBreakpoint();

    // Output-pane mode: read-only, no colouring, no margin; the pane's
    // current message is painted as such and a double-click shows a message.
    void ServeOutputPane(OutputPane& pane);
    // The caret follows the pane's next or previous message.
    void NextMessage();
    void PrevMessage();
    // Column 0 of the last line, brought into view.
    void ScrollToEnd();

    // Painting.
    PaintedLine PaintLine(int line) const;
    MarginMarks CollectMarginMarks();
    std::vector<int> MarginIcons(int line, const MarginMarks& marks) const;
    // The Lu statement to mark (1-based line and column), while the debugger allows it.
    std::optional<CellPosition> StatementMark();
    // Whether the document is the Lu script of the debug information.
    bool ShowsLuBreakpoints() const;

    // DocumentObserver
    void OnLinesChanged(const LineSpanChange& change) override;
    void OnTextEdited(const TextEdit& edit) override { places_.OnTextEdited(edit); }
    void OnTextReplaced() override;

private:
    int LastLine() const;
    std::string_view LineText(int line) const;
    // The byte shown at a display column of a line, and the line's width.
    int ByteAt(int line, int column, Snap snap) const;
    int LineWidth(int line) const;
    void SetCaretCell(CellPosition cell, bool vertical);
    void MoveVertically(int line);
    void NormaliseSelection();
    void SetFirstLine(int line);
    void CentreLine(int line);
    TextPosition CaretFromPoint(int x, int y, bool& inMargin);
    void PlaceCaretAtPoint(int x, int y);
    bool InSelection(TextPosition position) const;
    KeyOutcome NavigationKey(const KeyPress& press);
    void MoveToBookmark(int from, int step);

    CMEditDoc& document_;
    ViewEnvironment& environment_;
    EditBuffer buffer_;
    bool editable_ = true;
    bool colouring_ = true;
    int marginWidth_;

    int width_ = 0;
    int height_ = 0;
    int visibleColumns_ = 0;
    int visibleLines_ = 0;
    int fullColumns_ = 0;
    int fullLines_ = 1;
    int firstLine_ = 0;
    int firstColumn_ = 0;
    int stickyColumn_ = 0;

    bool captured_ = false;
    bool clickPending_ = false;
    bool lineModeDrag_ = false;
    int keptX_ = 0;
    int autoScroll_ = 0; // -1 up, +1 down, 0 none

    // The word of the tip shown: line << 16 | end column; or none, or suppressed.
    static constexpr int64_t kNoTip = -1;
    static constexpr int64_t kTipSuppressed = -2;
    int64_t tipWord_ = kNoTip;

    OutputPane* pane_ = nullptr;

    // The caret's display column, kept while neither it nor the text moves:
    // on a long line it is a walk from the line's start.
    struct CaretColumn {
        TextPosition at;
        uint64_t revision = 0;
        int column = 0;
    };
    mutable CaretColumn caretColumn_;
    mutable LinePlaces places_;

    bool statementShown_ = false;
    CellPosition statement_; // 1-based
};

} // namespace editor

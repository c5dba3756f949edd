// AutoView: the name/value view of the debugger's lists. It shows one list
// bound by kind (Auto, Local, a watch list, the register group, the symbol
// lists) as " Name" and " Value" columns under a header, with a format
// column in views whose items carry their own format, expandable rows as a
// tree, a splitter dragged in the header, in-place edits of values (and,
// in derived views, of names), the clipboard and drag and drop of names.
// Qt-free: the window hands it the mouse and keys and opens the edit box
// it asks for.
#pragma once

#include "auto_view/name_value_source.h"
#include "inplace_edit/cell_value_edit.h"
#include "line_views/text_view.h"
#include "symbols/value_texts.h"
#include "watch/watch_slot.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace views {

class LayoutArchive;

// Where an edit box opens (client pixels, right and bottom inclusive) and
// the text it starts with.
struct CellEditRequest {
    int left, top, right, bottom;
    std::string text;
};

class AutoView : public Text_View {
public:
    // The view's bar: what Hide hides, and which list family an edit names.
    enum BarIndex : int { kWatchBarIndex = 3, kAutoBarIndex = 4, kRegisterBarIndex = 5 };
    // The splitter stops this many pixels before the right edge.
    static constexpr int kSplitterMargin = 5;
    // The header's splitter zone reaches this far right of the name column.
    static constexpr int kSplitterEdge = 2;
    // A new view's name column shows this many characters of a top-level name.
    static constexpr int kDefaultNameChars = 12;

    struct EditHooks {
        // Opens the box; when it closes, its text goes to EditClosed.
        std::function<void(const CellEditRequest&)> open;
        // Ends the open box now, with its text as it stands.
        std::function<void()> close;
        // After an edit: the visible debug views repaint.
        std::function<void()> edited;
    };

    AutoView(TextCellMetrics metrics, NameValueSource& source);

    // Binds the view to its list: 0 Auto, 1-3 Local, 4-7 the watch lists,
    // 8 the register group, 12 "All", 13 and above "DS".
    void SetKind(int index);
    void SetEditHooks(EditHooks hooks) { hooks_ = std::move(hooks); }

    // The row count anew from the list, the cursor kept in range.
    void Refresh();
    // After a stop or a change from outside: Refresh, and the shown rows'
    // texts read anew unless a worker holds the target.
    void Reload();
    // The name as a new row after the last.
    void AppendName(std::string_view text);
    // The name before the cursor row (after the last on the empty row).
    void InsertName(std::string_view text);
    // The edit box closed with `text` and the key that ended it.
    void EditClosed(const std::string& text, int lastKey);
    // The bar layout's data of the view, in the archive's direction; only in
    // the debugging layout. False when a loaded format is not one.
    bool ExchangeLayout(LayoutArchive& archive, bool debugLayout);

    // The mouse, in client pixels.
    void Press(int x, int y);
    // With the left button held after a press on a top-level row, answers
    // the name a drag starts with.
    std::optional<std::string> Move(int x, int y, bool leftDown);
    void Release(int x, int y);
    void DoubleClick(int x, int y);
    bool TrackingSplitter() const { return tracking_; }
    bool OverSplitter(int x, int y) const;
    // A drag started here ended; a move takes the dragged row away.
    void DragEnded(bool moved);
    bool CanDropAt(int x, int y) const;
    void Drop(std::string_view text, int x, int y);

    // Keys and the clipboard (the window moves the text).
    void EnterKey() { OnCellClick(-1, 0); }
    void InsertKey();
    void DeleteRow();
    void Paste(std::string_view text);
    // The name of the cursor row; empty when it has none.
    virtual std::string CursorName() const;
    bool CanCopy() const { return !CursorName().empty(); }
    bool CanEditName() const;
    bool CanCut() const;

    // The context menu.
    bool OffersResetToDefault() const { return barIndex_ == kRegisterBarIndex && extraLine_; }
    void ResetRegisterGroup();
    bool ItemFormats() const { return itemFormats_; }
    int ViewFormat() const { return viewFormat_; }
    void SetViewFormat(int format);
    int BarIndex() const { return barIndex_; }

    bool OnNavKey(int key, bool ctrl) override;
    void FocusChanged(bool focused) override;
    void Draw(DisplayList& list) const override;

    int NameWidth() const { return nameWidth_; }
    int MarkWidth() const { return markWidth_; }
    int EditMode() const { return editMode_; }
    bool HasExtraLine() const { return extraLine_; }
    // The row of the bound list; null beyond it.
    const debugger::WatchSlot* Row(int row) const;

protected:
    enum EditMode : int { kNoEdit = 0, kNameEdit = 1, kValueEdit = 2 };

    // Paints the rows from the body's top `y`; answers the y below the last.
    virtual int DrawRows(DisplayList& list, int y) const;
    // The texts of the rows the view shows, read from the target; only
    // while no worker holds it.
    virtual void ReadShownRows() const;
    virtual int GetRowCount() const;
    // The end of an edit: an edited value is written; a name edit changes
    // the list where the view has the entry row.
    void AcceptText(const std::string& text, int lastKey);
    // A click, or Enter (x = -1), on the cursor row.
    virtual void OnCellClick(int /*x*/, int /*y*/) {}
    // The value and attribute word of a row that has one; the register
    // lists read some rows elsewhere.
    virtual debugger::TargetRead ReadValue(const assembler::AsmState& state, const debugger::WatchSlot& slot) const;
    void OnScrolled() override { EndEdit(); }
    // How many whole characters of a name drawn from `start` end before the
    // name column's edge, so no name runs into the format column.
    int NameCharsThatFit(int start) const
    {
        return start < nameWidth_ ? (nameWidth_ - start) / metrics_.charWidth : 0;
    }

    void BeginNameEdit(std::string text);
    void BeginValueEdit();
    // The item's format steps H, D, B, C; false where it may not change.
    bool CycleRowFormat();
    // Expands or collapses the cursor row from a click at x (-1: Enter);
    // false when the click is the name's.
    bool ToggleExpand(int x);
    // Ends the open edit box, if any, with its text.
    void EndEdit();
    // The list's dirty byte (or the register group's state) shows a change.
    void MarkDirty();
    // The cursor row's highlight behind the row whose cell starts at y.
    void DrawHighlight(DisplayList& list, int y) const;
    // After the list changed: the count, the bar and the picture.
    void RowsChanged();
    bool UpdateList(std::string_view text, int row, bool insert);
    bool SessionActive() const { return source_.SessionActive(); }
    bool OnEntryRow() const { return curLine_ >= lineCount_; }
    debugger::WatchSlotList* List() const;
    debugger::WatchSlot* MutableRow(int row) const;

    NameValueSource& source_;
    int kind_ = -1;
    int nameWidth_ = 80;
    int markWidth_ = 0;
    bool itemFormats_ = false;
    int viewFormat_ = 0;
    int barIndex_ = kAutoBarIndex;
    int listIndex_ = 0;
    int editMode_ = kNoEdit;
    // The name box was opened by Insert: its text goes in as a new row.
    bool insertPending_ = false;
    bool focused_ = false;

private:
    struct RowTexts {
        std::string name;
        std::string value;
        bool changed = false;
    };
    struct TreeGeometry {
        int x0, cx, s, my, nameStart;
    };
    TreeGeometry TreeAt(int level, int y) const;
    RowTexts ReadRow(const debugger::WatchSlot& slot) const;
    int RowAt(int y) const { return y / RowHeight() - 1 + topLine_; }
    // The row's format as shown: its own, else the view's.
    int ShownFormat(const debugger::WatchSlot& slot) const;
    struct TreeLines {
        std::vector<std::uint8_t> levels;
        // Bit k: the tree line of level k runs on below the row.
        std::vector<std::uint32_t> continuing;
    };
    void DrawTree(DisplayList& list, const TreeLines& lines, int row, const debugger::WatchSlot& slot, int y,
                  bool highlighted) const;
    void DrawEntryRow(DisplayList& list, int y) const;

    EditHooks hooks_;
    std::optional<CellValueEdit> valueEdit_;
    int editFormat_ = 0;
    // The splitter drag.
    bool tracking_ = false;
    int dragOffset_ = 0;
    int trackX_ = 0;
    // A press on the current row waits for its release; a press on a row may start a drag.
    bool clickPending_ = false;
    bool pressedOnRow_ = false;
    int dragRow_ = -1;
    int dropRow_ = -1;
    // The texts last read, by row, shown again while a run holds the target.
    mutable std::vector<RowTexts> shown_;
};

} // namespace views

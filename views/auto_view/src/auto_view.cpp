/*
 * Turns mouse, key and drop input into cursor moves and edits on one of the debugger's lists,
 * which is looked up through the source at each use. An edit goes out through the open hook and
 * comes back by EditClosed, whose text AcceptText hands to UpdateList for a name or to the
 * CellValueEdit for a value. lineCount_ is a copy of the list's size, so a change of the list
 * needs RowsChanged or Refresh after it. Where extraLine_ is set, curLine_ equal to lineCount_ is
 * the blank entry row. A drag within the view runs through Press, Move, Drop and DragEnded, which
 * share dragRow_ and dropRow_.
 */
#include "auto_view/auto_view.h"

#include "auto_view/value_text.h"
#include "bars/layout_archive.h"
#include "inplace_edit/cell_edit_keys.h"
#include "line_views/virtual_keys.h"
#include "symbols/watch_children.h"
#include "symbols/watch_nodes.h"
#include "watch/debug_lists.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace views {

using debugger::WatchSlot;
using debugger::WatchSlotList;

namespace {

// Kind indices of SetKind.
constexpr int kFirstWatchKind = 4;
constexpr int kRegisterGroupKind = 8;
constexpr int kAllSymbolsKind = 12;

bool IsAggregateKind(int kind)
{
    // An expanded row's kind is its plain kind plus a fixed offset; taking that off lets expanded
    // and collapsed rows be judged alike.
    const int base = kind > debugger::kSlotStructure ? kind - debugger::kExpandedKindOffset : kind;
    return base >= debugger::kSlotDataArray && base <= debugger::kSlotStructure;
}

} // namespace

AutoView::AutoView(TextCellMetrics metrics, NameValueSource& source) : Text_View(metrics), source_(source)
{
    lineGap_ = 1;
    headerRows_ = 1;
    // The name column fits a name of kDefaultNameChars after its tree box, in
    // whatever font the view has; never narrower than the classic 80 pixels.
    nameWidth_ = std::max(nameWidth_, TreeAt(0, 0).nameStart + kDefaultNameChars * metrics_.charWidth);
}

// The index picks both the bar and the list's place within its family: 6 is the watch bar with
// list 2, 8 the register bar with list 0, 13 the register bar with list 1.
void AutoView::SetKind(int index)
{
    kind_ = index;
    if (index < kFirstWatchKind) {
        barIndex_ = kAutoBarIndex;
        listIndex_ = index;
    } else if (index < kRegisterGroupKind) {
        barIndex_ = kWatchBarIndex;
        listIndex_ = index - kFirstWatchKind;
        extraLine_ = true;
    } else {
        barIndex_ = kRegisterBarIndex;
        listIndex_ = index - (index < kAllSymbolsKind ? kRegisterGroupKind : kAllSymbolsKind);
        extraLine_ = index < kAllSymbolsKind;
        itemFormats_ = true;
        markWidth_ = metrics_.charWidth + 2;
    }
    Refresh();
}

WatchSlotList* AutoView::List() const
{
    debugger::DebugLists* lists = source_.Lists();
    if (!lists || kind_ < 0)
        return nullptr;
    if (kind_ == 0)
        return &lists->Auto();
    if (kind_ < kFirstWatchKind)
        return &lists->Local();
    if (kind_ < kRegisterGroupKind)
        return &lists->Watch(listIndex_).items;
    // Kinds 9 to 11 have no list here; the null makes GetRowCount answer 0.
    if (kind_ < kAllSymbolsKind)
        return listIndex_ == 0 ? &lists->Registers().items : nullptr;
    return kind_ == kAllSymbolsKind ? &lists->AllSymbols() : &lists->IoSymbols();
}

WatchSlot* AutoView::MutableRow(int row) const
{
    WatchSlotList* list = List();
    if (!list || row < 0 || row >= static_cast<int>(list->size()))
        return nullptr;
    return &*std::next(list->begin(), row);
}

const WatchSlot* AutoView::Row(int row) const { return MutableRow(row); }

int AutoView::GetRowCount() const
{
    const WatchSlotList* list = List();
    return list ? static_cast<int>(list->size()) : 0;
}

void AutoView::Refresh()
{
    lineCount_ = GetRowCount();
    // The entry row counts as a valid place: with five rows and an entry row, cursor 5 stays and 6
    // goes back to 0.
    if (curLine_ >= lineCount_ + (extraLine_ ? 1 : 0))
        curLine_ = 0;
    if (pageRows_ != 0)
        UpdateVScroll();
    Invalidate();
}

void AutoView::Reload()
{
    Refresh();
    if (SessionActive() && !source_.Target().Busy())
        ReadShownRows();
}

// Unlike Refresh this leaves the cursor alone, so callers place it themselves. After the last row
// is removed it may stand on the entry row.
void AutoView::RowsChanged()
{
    lineCount_ = GetRowCount();
    UpdateVScroll();
    Invalidate();
}

void AutoView::MarkDirty()
{
    debugger::DebugLists* lists = source_.Lists();
    if (!lists)
        return;
    // Only the watch lists and the register group carry a change mark; for other kinds this does
    // nothing.
    if (barIndex_ == kWatchBarIndex)
        lists->Watch(listIndex_).dirty = debugger::kWatchChangedByWindow;
    else if (kind_ == kRegisterGroupKind)
        lists->Registers().state = debugger::kGroupChanged;
}

bool AutoView::UpdateList(std::string_view text, int row, bool insert)
{
    debugger::DebugLists* lists = source_.Lists();
    const int listKind = barIndex_ == kRegisterBarIndex ? debugger::kRegisterGroupListKind : 0;
    // A negative row is refused before the cast, which would turn it into a huge index.
    return lists && row >= 0 && lists->UpdateWatchList(listKind, listIndex_, text, static_cast<size_t>(row), insert);
}

void AutoView::AppendName(std::string_view text)
{
    // One past the last row, so that the insertion before the cursor becomes an append.
    curLine_ = lineCount_;
    InsertName(text);
    EnsureLineVisible();
}

void AutoView::InsertName(std::string_view text)
{
    if (UpdateList(FirstLineOf(text), curLine_, true))
        RowsChanged();
    MarkDirty();
}

bool AutoView::CanEditName() const
{
    if (!extraLine_)
        return false;
    const WatchSlot* row = Row(curLine_);
    // Rows below level 0 come from expanding their parent, so only top-level names and the entry
    // row can be edited.
    return OnEntryRow() || (row && row->level == 0);
}

bool AutoView::CanCut() const
{
    const WatchSlot* row = Row(curLine_);
    return extraLine_ && row && row->level == 0;
}

std::string AutoView::CursorName() const
{
    const WatchSlot* row = Row(curLine_);
    return row ? row->item.text : std::string();
}

void AutoView::InsertKey()
{
    if (!CanEditName())
        return;
    // AcceptText reads this flag when the box closes, so it is set before the box opens;
    // EditClosed clears it.
    insertPending_ = true;
    BeginNameEdit({});
    MarkDirty();
}

void AutoView::DeleteRow()
{
    const WatchSlot* row = Row(curLine_);
    if (!extraLine_ || !row || row->item.text.empty())
        return;
    // Removal is a name edit that ends with empty text, made without a box. AcceptText sets the
    // mode back itself.
    editMode_ = kNameEdit;
    AcceptText({}, 0);
    MarkDirty();
}

void AutoView::Paste(std::string_view text)
{
    if (CanEditName())
        InsertName(text);
}

void AutoView::ResetRegisterGroup()
{
    if (debugger::DebugLists* lists = source_.Lists()) {
        lists->LoadRegisterGroups();
        lists->RebuildRegisterItems();
    }
    Refresh();
}

void AutoView::SetViewFormat(int format)
{
    viewFormat_ = format;
    Invalidate();
}

bool AutoView::ExchangeLayout(LayoutArchive& archive, bool debugLayout)
{
    if (!debugLayout)
        return true;
    std::int32_t width = nameWidth_;
    if (!archive.Exchange(width))
        return false;
    // The format follows the width in the archive only for views without item formats, so SetKind
    // must have run before this. A refused format returns before the width is applied, leaving the
    // view as it was.
    if (!itemFormats_) {
        std::int32_t format = viewFormat_;
        if (!archive.Exchange(format) || format < 0 || format > kCharFormat)
            return false;
        viewFormat_ = format;
    }
    if (!archive.IsStoring()) {
        const int widest = ClientWidth() - kSplitterMargin;
        // In a 300 pixel client area a loaded width of 400 becomes 295. While the client area has
        // no usable width yet, the loaded one is kept, but never below one character.
        nameWidth_ = std::max(std::min(width, widest > 0 ? widest : width), metrics_.charWidth);
        Invalidate();
    }
    return true;
}

void AutoView::BeginNameEdit(std::string text)
{
    editMode_ = kNameEdit;
    const int y = (curLine_ - topLine_ + 1) * RowHeight();
    if (hooks_.open)
        hooks_.open({2, y - lineGap_ + 1, nameWidth_, y + metrics_.lineHeight, std::move(text)});
}

void AutoView::BeginValueEdit()
{
    const WatchSlot* row = Row(curLine_);
    const assembler::AsmState* state = source_.State();
    if (!row || !state)
        return;
    const std::uint32_t address = debugger::WatchNodeTargetAddress(*state, *row);
    if (address == debugger::kNoWatchAddress)
        return;
    valueEdit_ = CellValueEdit::Begin(source_.Target(), address);
    if (!valueEdit_)
        return;
    // Kept for the whole edit, so that the text is parsed in the format it was shown in.
    editFormat_ = ShownFormat(*row);
    editMode_ = kValueEdit;
    const int y = (curLine_ - topLine_ + 1) * RowHeight();
    const TargetValue& value = valueEdit_->Value();
    if (hooks_.open)
        hooks_.open({nameWidth_ + markWidth_ + 1, y - lineGap_ + 1, ClientWidth(), y + metrics_.lineHeight,
                     FormatValue(editFormat_, value.value, value.Width())});
}

// Only asks the window to close its box. The text returns through EditClosed, which may change the
// list, so row numbers taken before this call can be out of date after it.
void AutoView::EndEdit()
{
    if (editMode_ != kNoEdit && hooks_.close)
        hooks_.close();
}

void AutoView::EditClosed(const std::string& text, int lastKey)
{
    // A close that arrives when no edit is open is ignored, so one edit is not accepted twice.
    if (editMode_ == kNoEdit)
        return;
    // Must come before the resets below, because AcceptText reads both insertPending_ and
    // valueEdit_.
    AcceptText(text, lastKey);
    editMode_ = kNoEdit;
    insertPending_ = false;
    valueEdit_.reset();
    Invalidate();
    if (hooks_.edited)
        hooks_.edited();
}

void AutoView::AcceptText(const std::string& text, int lastKey)
{
    // The mode is cleared before anything is changed, so a nested EndEdit or EditClosed finds no
    // edit and returns.
    const int mode = editMode_;
    editMode_ = kNoEdit;
    if (mode == kValueEdit) {
        if (valueEdit_ && Row(curLine_))
            valueEdit_->Accept(source_.Target(), lastKey, ParseValueText(text, editFormat_));
        return;
    }
    // A box opened by Insert adds its text before the row and replaces no
    // name; any other name edit renames the row, or removes it when empty.
    const std::string_view name = FirstLineOf(text);
    if (mode != kNameEdit || (insertPending_ && name.empty()))
        return;
    if (UpdateList(name, curLine_, insertPending_))
        RowsChanged();
}

int AutoView::ShownFormat(const WatchSlot& slot) const
{
    const int format = slot.item.format;
    // Hexadecimal doubles as "no format of its own": such a row follows the view's format, unless
    // it is an aggregate or the view keeps formats per item.
    if (itemFormats_ || format != kHexFormat || IsAggregateKind(slot.Kind()))
        return format;
    return viewFormat_;
}

bool AutoView::CycleRowFormat()
{
    WatchSlot* row = MutableRow(curLine_);
    if (!row)
        return false;
    const int kind = row->Kind();
    if (kind == debugger::kSlotIoBit || kind == debugger::kSlotRamBit || IsAggregateKind(kind))
        return false;
    const std::uint32_t space = row->item.address & debugger::kSpaceMask;
    if (kind == debugger::kSlotAddress && (space == debugger::kBitSpace || space == debugger::kIoBitSpace))
        return false;
    // Steps 0, 1, 2, 3 and back to 0, the order of ValueFormat.
    row->item.format = static_cast<std::uint8_t>((row->item.format + 1) % 4);
    Invalidate();
    return true;
}

// True means the click was dealt with, even if nothing opened; false leaves it to the caller as a
// click on the name. From left to right, a click before the tree box is swallowed, one on the box
// toggles, and one from nameStart on answers false.
bool AutoView::ToggleExpand(int x)
{
    WatchSlotList* list = List();
    assembler::AsmState* state = source_.State();
    WatchSlot* row = MutableRow(curLine_);
    if (!list || !state || !row)
        return false;
    // Relies on the order of the slot kinds: those from this one on can have children.
    const bool expandable = row->BaseKind() >= debugger::kSlotIoRegisterWithBits;
    if (x == -1) {
        if (!expandable)
            return false;
    } else {
        const TreeGeometry tree = TreeAt(row->level, 0);
        if (x >= tree.nameStart)
            return false;
        if (x < tree.cx - tree.s || !expandable)
            return true;
    }
    if (row->level > debugger::kMaxExpandLevel)
        return true;
    const auto at = std::next(list->begin(), curLine_);
    if (row->IsExpanded())
        debugger::CollapseWatchRow(*list, at);
    else if (!debugger::ExpandWatchRow(*state, *list, at))
        return true;
    RowsChanged();
    return true;
}

bool AutoView::OnNavKey(int key, bool ctrl)
{
    // Includes the entry row. An empty list without one gives -1, and the keys then do nothing.
    const int last = lineCount_ - 1 + (extraLine_ ? 1 : 0);
    if (key != kVkHome && key != kVkEnd && key != kVkUp && key != kVkDown)
        return Text_View::OnNavKey(key, ctrl);
    if (last < 0)
        return false;
    const int oldLine = curLine_;
    const int oldTop = topLine_;
    switch (key) {
    case kVkHome:
        curLine_ = 0;
        topLine_ = 0;
        break;
    case kVkEnd:
        curLine_ = last;
        topLine_ = maxTopLine_;
        break;
    case kVkUp:
        curLine_ = std::max(curLine_ - 1, 0);
        break;
    default:
        curLine_ = std::min(curLine_ + 1, last);
        break;
    }
    EnsureLineVisible();
    if (curLine_ == oldLine && topLine_ == oldTop)
        return false;
    // An open edit box was placed by the old top line, so scrolling has to end it.
    if (topLine_ != oldTop)
        OnScrolled();
    Invalidate();
    return true;
}

void AutoView::FocusChanged(bool focused)
{
    focused_ = focused;
    Invalidate();
}

bool AutoView::OverSplitter(int x, int y) const
{
    // With a name column of 80 and no mark column, x from 80 to 82 grabs the splitter.
    return y >= 0 && y < metrics_.lineHeight && x >= nameWidth_ && x <= nameWidth_ + markWidth_ + kSplitterEdge;
}

void AutoView::Press(int x, int y)
{
    if (y < 0)
        return;
    if (y < metrics_.lineHeight) {
        EndEdit();
        if (OverSplitter(x, y)) {
            tracking_ = true;
            dragOffset_ = x - nameWidth_;
            trackX_ = nameWidth_;
            Invalidate();
        }
        return;
    }
    int row = RowAt(y);
    pressedOnRow_ = row < lineCount_;
    if (extraLine_) {
        if (row < topLine_)
            return;
        // A press below the rows lands on the entry row; in views without one it counts as a press
        // on the current row.
        row = std::min(row, lineCount_);
    } else if (row >= lineCount_) {
        row = curLine_;
    }
    // A first press on another row only moves the cursor. On the current row it ends an open edit,
    // or else waits for Release to become a click.
    if (row == curLine_) {
        if (editMode_ != kNoEdit)
            EndEdit();
        else
            clickPending_ = true;
        return;
    }
    // Noted before EndEdit, which can shorten the list. If row 2 was being edited, row 5 pressed
    // and one row went away, the target becomes 4.
    const int before = lineCount_;
    const int edited = curLine_;
    EndEdit();
    // Rows the edit took away above the target move it up.
    if (lineCount_ < before && edited < row)
        row = std::max(row - (before - lineCount_), 0);
    curLine_ = row;
    EnsureLineVisible();
    OnCursorMoved();
    Invalidate();
}

std::optional<std::string> AutoView::Move(int x, int /*y*/, bool leftDown)
{
    if (tracking_) {
        // The inner max keeps the upper bound from falling below the lower one in a very narrow
        // window, which std::clamp requires.
        trackX_ = std::clamp(x - dragOffset_, metrics_.charWidth,
                             std::max(ClientWidth() - kSplitterMargin, metrics_.charWidth));
        Invalidate();
        return std::nullopt;
    }
    // A move before the release cancels the waiting click, and the exchange lets one press start
    // at most one drag.
    clickPending_ = false;
    if (!std::exchange(pressedOnRow_, false) || !leftDown)
        return std::nullopt;
    const WatchSlot* row = Row(curLine_);
    if (!row || row->level != 0)
        return std::nullopt;
    dragRow_ = curLine_;
    return row->item.text;
}

void AutoView::Release(int x, int y)
{
    if (tracking_) {
        tracking_ = false;
        // The column changes only here; during the drag only trackX_ moves. Grabbed at 82 with a
        // width of 80, the offset is 2, so a release at 132 gives 130 if the window has room.
        nameWidth_ = std::max(std::min(x - dragOffset_, ClientWidth() - kSplitterMargin), metrics_.charWidth);
        Invalidate();
        return;
    }
    if (std::exchange(clickPending_, false)) {
        pressedOnRow_ = false;
        OnCellClick(x, y);
    }
}

void AutoView::DoubleClick(int x, int y)
{
    if (y >= metrics_.lineHeight && editMode_ == kNoEdit)
        OnCellClick(x, y);
}

bool AutoView::CanDropAt(int /*x*/, int y) const
{
    if (!extraLine_ || y < RowHeight())
        return false;
    const int row = RowAt(y);
    // dragRow_ is -1 unless a drag began in this view, so a name from elsewhere is not refused
    // here.
    if (row > lineCount_ || row == dragRow_)
        return false;
    const WatchSlot* slot = Row(row);
    return row == lineCount_ || (slot && slot->level == 0);
}

void AutoView::Drop(std::string_view text, int x, int y)
{
    if (!CanDropAt(x, y))
        return;
    const int row = RowAt(y);
    std::optional<std::uint8_t> format;
    // Copied before the insertion, which can shift the dragged row to another index.
    if (const WatchSlot* dragged = Row(dragRow_))
        format = dragged->item.format;
    curLine_ = row;
    if (UpdateList(FirstLineOf(text), row, true)) {
        WatchSlot* added = MutableRow(row);
        // A new row that the list itself made binary keeps that format.
        if (format && added && added->item.format != kBinaryFormat)
            added->item.format = *format;
        dropRow_ = row;
        RowsChanged();
    }
    MarkDirty();
}

void AutoView::DragEnded(bool moved)
{
    const int dragged = std::exchange(dragRow_, -1);
    const int dropped = std::exchange(dropRow_, -1);
    if (!moved || dragged < 0)
        return;
    // The drop may have put its row before the dragged one.
    curLine_ = dropped >= 0 && dropped <= dragged ? dragged + 1 : dragged;
    DeleteRow();
    // Removing the old row pulls a row dropped below it up by one, so the cursor follows from 4 to
    // 3.
    if (dropped >= 0)
        curLine_ = dropped > dragged ? dropped - 1 : dropped;
    Invalidate();
}

} // namespace views

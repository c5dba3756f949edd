// The window side of a view: layout and scroll bars, painting, focus and
// the caret, what the document reports, and the commands.
#include "editor/edit_view.h"

#include "editor/clipboard_text.h"
#include "editor/cmedit_doc.h"
#include "editor/edit_painter.h"
#include "editor/view_command_ids.h"
#include "editor/view_environment.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace editor {

// The observer is registered near the end, once the core, the bars' connections and the timers are
// in place to serve a report from the document.
EditView::EditView(CMEditDoc& document, ViewEnvironment& environment, QWidget* parent)
    : QAbstractScrollArea(parent), core_(document, environment),
      font_(EditorFont())
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // The viewport is not marked opaque: Qt carries an opaque widget's old
    // pixels along when a docking bar's layout moves it, and the panes of a
    // bar laid out anew showed rows of what stood there before.
    setWindowTitle(QString::fromStdString(document.Title()));

    // actionTriggered comes before the bar takes on its new value, which lets OnBarAction put the
    // core's own position in its place.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Vertical, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Horizontal, action); });
    const int flash = QApplication::cursorFlashTime();
    // The flash time is a full on and off cycle, so the timer toggles at half of it: 1000 ms gives
    // 500.
    blink_.setInterval(flash > 0 ? flash / 2 : 500);
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        const CellPosition caret = core_.Caret();
        viewport()->update(QRect(core_.XOfColumn(caret.column), core_.YOfLine(caret.line), core_.CharWidth(),
                                 core_.LineHeight())); // the caret's cell, not its line
    });
    // Like other changes to the core, a tick is framed by a snapshot and a Refresh, which works
    // out what to repaint.
    connect(&autoScroll_, &QTimer::timeout, this, [this] {
        const Shown before = CurrentlyShown();
        core_.AutoScrollTick();
        Refresh(before);
    });
    document.AddObserver(this);
    SyncScrollBars();
}

// The document must outlive the view, since it is still called here to take the observer out.
EditView::~EditView()
{
    core_.Document().RemoveObserver(this);
}

const std::vector<int>& EditView::CommandIds()
{
    static const std::vector<int> ids{ID_EDIT_UNDO,       ID_EDIT_REDO,     ID_EDIT_COPY,     ID_EDIT_CUT,
                                      ID_EDIT_PASTE,      ID_EDIT_SELECT_ALL, ID_PREV_BOOKMARK, ID_NEXT_BOOKMARK,
                                      ID_CLEAR_BOOKMARKS, ID_TOGGLE_BOOKMARK, ID_FILE_PRINT,    ID_FILE_PRINT_PREVIEW};
    return ids;
}

// Take this before an operation on the core and hand it to Refresh afterwards; a snapshot taken
// later would hide the change.
EditView::Shown EditView::CurrentlyShown() const
{
    const EditBuffer& buffer = core_.Buffer();
    return {core_.FirstLine(), core_.FirstColumn(), buffer.Caret(),         buffer.Anchor(),
            buffer.HasSelection(), buffer.LineMode()};
}

bool EditView::CaretShown() const
{
    return hasFocus() && core_.CaretInView();
}

// `end` is exclusive, and INT_MAX stands for everything down to the viewport's bottom. For one
// line from 32 to 48 the rectangle starts at 29 and is 16 + 22 = 38 high, ending at 67. Lines
// wholly out of view cause no update.
void EditView::RepaintLines(int first, int end)
{
    const int top = core_.YOfLine(first);
    const int bottom = end == INT_MAX ? viewport()->height() : core_.YOfLine(end);
    if (bottom > 0 && top < viewport()->height())
        viewport()->update(QRect(0, top - 3, viewport()->width(), bottom - top + 22)); // the Lu marks reach beyond
}

void EditView::Refresh(const Shown& before)
{
    SyncScrollBars();
    const Shown now = CurrentlyShown();
    // With a selection before or after, a moved caret can change the highlight on many lines, so
    // the whole viewport is repainted. Without one, the caret's old and new lines are enough.
    const bool selectionMoved = now.selection || before.selection;
    if (now.firstLine != before.firstLine || now.firstColumn != before.firstColumn ||
        (selectionMoved && (now.caret != before.caret || now.anchor != before.anchor || now.selection != before.selection ||
                            now.lineMode != before.lineMode))) {
        viewport()->update();
    } else if (now.caret != before.caret) {
        RepaintLines(before.caret.line, before.caret.line + 1);
        RepaintLines(now.caret.line, now.caret.line + 1);
    }
    // After an action the caret shows at once, and start() begins a fresh blink interval, so it
    // does not vanish in the middle of typing.
    caretOn_ = true;
    if (hasFocus())
        blink_.start();
    // The line is repainted even if the caret has not moved, since the blink may just have had it
    // hidden.
    if (CaretShown()) {
        const CellPosition caret = core_.Caret();
        core_.Environment().Frame().ShowCaretPosition(caret.column, caret.line);
        RepaintLines(caret.line, caret.line + 1);
    }
}

void EditView::SyncScrollBars()
{
    const ScrollBarModel vertical = core_.VerticalBar();
    {
        // Blocked signals keep setRange and setValue from coming back through the scroll area as
        // scrolling of its own.
        const QSignalBlocker block(verticalScrollBar());
        // Qt's maximum is the last position, while the model's also counts the page: a maximum of
        // 99 with a page of 20 gives 80. A position beyond that, say 85, widens the range, as
        // setValue would otherwise clamp it. Short texts give 0.
        const int highest = std::max({0, vertical.maximum - vertical.page + 1, vertical.position});
        verticalScrollBar()->setRange(0, highest);
        verticalScrollBar()->setPageStep(vertical.page);
        verticalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setValue(vertical.position);
    }
    const ScrollBarModel horizontal = core_.HorizontalBar();
    const QSignalBlocker block(horizontalScrollBar());
    // Unlike the vertical bar, this one does not take the page off the maximum.
    horizontalScrollBar()->setRange(0, std::max(horizontal.maximum, horizontal.position));
    horizontalScrollBar()->setPageStep(std::max(1, horizontal.page));
    horizontalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setValue(horizontal.position);
}

// A bar action becomes the view's scroll code; the bar then shows where the
// view went.
void EditView::OnBarAction(Qt::Orientation orientation, int action)
{
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = kLineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = kLineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = kPageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = kPageDown; break;
    case QAbstractSlider::SliderToMinimum: code = kTop; break;
    case QAbstractSlider::SliderToMaximum: code = kBottom; break;
    case QAbstractSlider::SliderMove: code = kThumbTrack; break;
    default: return;
    }
    const Shown before = CurrentlyShown();
    // Both directions share the same scroll codes. The slider position already includes the
    // action, which is what a thumb drag needs.
    if (orientation == Qt::Vertical)
        core_.VScroll(code, bar->sliderPosition());
    else
        core_.HScroll(code, bar->sliderPosition());
    // Qt takes over the slider position as the bar's value when this slot returns. Without this
    // line the bar would follow Qt's own step and not where the core really went.
    bar->setSliderPosition(orientation == Qt::Vertical ? core_.VerticalBar().position : core_.HorizontalBar().position);
    Refresh(before);
}

// The distances are ignored: the scroll position lives in the core as a line and a column, so the
// viewport is simply drawn anew from there.
void EditView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void EditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The layout comes before the bars, which take their page and range from the core.
    core_.Layout(viewport()->width(), viewport()->height());
    SyncScrollBars();
}

void EditView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    CaretPaint caret;
    // While a drag hovers, its caret replaces the view's own, with or without focus. The drop
    // position is a place in the text, so its column is converted to a display column first.
    if (dropOver_ && !dropHidden_) {
        caret = {true, {dropAt_.line, core_.DisplayColumn(dropAt_.line, dropAt_.column)}, core_.CharWidth() / 4, true};
    } else if (CaretShown() && caretOn_) {
        const bool overwrite = core_.Environment().overwrite;
        // Overwrite mode covers the whole cell, insert mode a quarter of it: 2 pixels of 8. The
        // lower bound of 1 keeps the caret visible in cells narrower than 4 pixels.
        caret = {true, core_.Caret(), overwrite ? core_.CharWidth() : std::max(1, core_.CharWidth() / 4), false};
    }
    EditPainter(painter, font_, core_).Paint(event->rect(), caret);
}

void EditView::Apply(const std::function<void(CMEditView&)>& operation)
{
    const Shown before = CurrentlyShown();
    operation(core_);
    Refresh(before);
    viewport()->update(); // marks may have moved off the caret's lines
}

QPoint EditView::PointOf(CellPosition cell) const
{
    return {core_.XOfColumn(cell.column) + core_.CharWidth() / 2, core_.YOfLine(cell.line) + core_.LineHeight() / 2};
}

bool EditView::focusNextPrevChild(bool)
{
    return false; // Tab is typed, Ctrl+Tab goes to the next window
}

void EditView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    holdsFocus_ = true;
    core_.Layout(viewport()->width(), viewport()->height());
    // Comparing the state with itself finds no difference, so this only syncs the bars, restarts
    // the blink and reports the caret's position to the frame.
    Refresh(CurrentlyShown());
}

void EditView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // A menu opened from the bar or a pop-up takes the focus only for a
    // while: the view's commands stay enabled in it.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::MenuBarFocusReason)
        holdsFocus_ = false;
    blink_.stop();
    const CellPosition caret = core_.Caret();
    // CaretShown is false without focus, so repainting the line wipes the caret off.
    RepaintLines(caret.line, caret.line + 1);
}

void EditView::OnLinesChanged(const LineSpanChange& change)
{
    SyncScrollBars();
    RepaintLines(change.first, change.oldEnd == change.newEnd ? change.newEnd : INT_MAX);
}

void EditView::OnTextReplaced()
{
    SyncScrollBars();
    viewport()->update();
}

void EditView::OnTitleChanged()
{
    setWindowTitle(QString::fromStdString(core_.Document().Title()));
}

void EditView::OnRepaint()
{
    viewport()->update();
}

// Climbs to the enclosing MDI subwindow, or takes the top-level window if there is none. The close
// is queued, so it runs after the current event handler has returned and cannot pull the view away
// from under it.
void EditView::CloseWindow()
{
    QWidget* frame = parentWidget();
    while (frame && !qobject_cast<QMdiSubWindow*>(frame))
        frame = frame->parentWidget();
    QMetaObject::invokeMethod(frame ? frame : window(), &QWidget::close, Qt::QueuedConnection);
}

std::optional<bool> EditView::CommandEnabled(int id) const
{
    // The clipboard is queried only for Paste; for other ids the answer is simply false.
    const bool clipboard = id == ID_EDIT_PASTE && IsClipboardTextAvailable();
    return core_.CommandEnabled(id, holdsFocus_, clipboard);
}

bool EditView::OnCommand(int id)
{
    const std::optional<bool> enabled = CommandEnabled(id);
    if (!enabled)
        return false;
    if (!*enabled)
        return false;
    // Taken before the switch, so that Refresh sees the command's effect and any scrolling that
    // follows it.
    const Shown before = CurrentlyShown();
    EditBuffer& buffer = core_.Buffer();
    switch (id) {
    case ID_EDIT_UNDO: buffer.Undo(); break;
    case ID_EDIT_REDO: buffer.Redo(); break;
    case ID_EDIT_COPY: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // An empty selection leaves the clipboard's content as it was.
        if (const std::string text = buffer.SelectedText(); !text.empty())
            CopyTextToClipboard(text, Document().Encoding());
        QApplication::restoreOverrideCursor();
        break;
    }
    case ID_EDIT_CUT:
        // The selected text is removed and returned in one step; when there is none, the clipboard
        // stays untouched.
        if (const std::optional<std::string> text = buffer.RemoveSelection())
            CopyTextToClipboard(*text, Document().Encoding());
        break;
    case ID_EDIT_PASTE:
        if (std::string text; PasteTextFromClipboard(text, Document().Encoding()))
            buffer.Paste(text);
        break;
    case ID_EDIT_SELECT_ALL: core_.SelectAll(); break;
    case ID_PREV_BOOKMARK: core_.PreviousBookmark(); break;
    case ID_NEXT_BOOKMARK: core_.NextBookmark(); break;
    case ID_CLEAR_BOOKMARKS: core_.ClearBookmarks(); break;
    case ID_TOGGLE_BOOKMARK: core_.ToggleBookmark(); break;
    // Printing and the frame's commands return at once, without scrolling to the caret or
    // refreshing. True here means the command was passed on, not that it succeeded.
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW: RunPrintCommand(id); return true;
    default: core_.Environment().Frame().RunFrameCommand(id); return true;
    }
    // Must precede Refresh, which compares the first line and column with the snapshot to notice
    // that the view scrolled.
    core_.BringCaretIntoView();
    Refresh(before);
    return true;
}

} // namespace editor

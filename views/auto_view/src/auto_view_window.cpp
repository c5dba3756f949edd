/*
 * Puts an AutoView model into a Qt widget: key, mouse, drag and menu events become model calls,
 * mostly followed by a Refresh. The model calls back through hooks to open or close the cell's
 * edit box and to report an edit, and the text of the box returns to it through EditClosed. Keys
 * pass in two steps, as event() first claims them from the shortcuts and keyPressEvent then acts
 * on them. Clipboard and drag texts share one encoding.
 */
#include "auto_view/auto_view_window.h"

#include "auto_view/value_text.h"
#include "editor/clipboard_text.h"
#include "inplace_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace views {

namespace {

constexpr editor::TextEncoding kNameEncoding = editor::TextEncoding::CodePage936;

// The keys the view takes before the frame's shortcuts.
enum class ViewKey { kNone, kEnter, kInsert, kDelete, kCopy, kPaste, kCut };

// The keypad modifier is left out of the mask, so Enter on the number pad still counts as plain.
// Any other combination, such as Shift+Delete, yields kNone and stays with the base class.
ViewKey ViewKeyOf(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool plain = mods == Qt::NoModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return plain ? ViewKey::kEnter : ViewKey::kNone;
    case Qt::Key_Insert: return plain ? ViewKey::kInsert : ViewKey::kNone;
    case Qt::Key_Delete: return plain ? ViewKey::kDelete : ViewKey::kNone;
    case Qt::Key_C: return ctrl ? ViewKey::kCopy : ViewKey::kNone;
    case Qt::Key_V: return ctrl ? ViewKey::kPaste : ViewKey::kNone;
    case Qt::Key_X: return ctrl ? ViewKey::kCut : ViewKey::kNone;
    default: return ViewKey::kNone;
    }
}

struct FormatEntry {
    const char* text;
    int format;
};
constexpr FormatEntry kViewFormats[] = {{"Hex. Display", kHexFormat}, {"Dec. Display", kDecimalFormat},
                                        {"ASCLL Display", kCharFormat}};

} // namespace

AutoViewWindow::AutoViewWindow(std::unique_ptr<AutoView> view, QWidget* parent)
    : LineViewArea(std::move(view), parent), alive_(std::make_shared<bool>(true))
{
    // Without tracking, moves arrive only while a button is down, and the cursor shape over the
    // splitter would not change on hovering.
    viewport()->setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Installs the hooks at once, with a plain repaint after an edit, so the model can open a box
    // before anyone else calls SetAfterEdit.
    SetAfterEdit({});
}

AutoViewWindow::~AutoViewWindow()
{
    // A box still open goes with the window and hands nothing back.
    *alive_ = false;
}

// Replaces the whole set of hooks on each call; an empty function brings back the plain repaint.
void AutoViewWindow::SetAfterEdit(std::function<void()> edited)
{
    AutoView::EditHooks hooks;
    hooks.open = [this](const CellEditRequest& request) { OpenEditor(request); };
    hooks.close = [this] { CloseCellEditor(*viewport()); };
    hooks.edited = edited ? std::move(edited) : [this] { viewport()->update(); };
    Model().SetEditHooks(std::move(hooks));
}

void AutoViewWindow::Reload()
{
    Model().Reload();
    Refresh();
}

void AutoViewWindow::OpenEditor(const CellEditRequest& request)
{
    // QRect takes both corners as inclusive: left 10 and right 19 make a cell 10 pixels wide.
    const QRect cell(QPoint(request.left, request.top), QPoint(request.right, request.bottom));
    // The callback holds its own share of the alive_ flag, so it can still read it after the
    // window is gone. The test must come before any use of this.
    OpenCellEditor(*viewport(), cell, request.text, [this, alive = alive_](const std::string& text, int lastKey) {
        if (!*alive)
            return;
        Model().EditClosed(text, lastKey);
        Refresh();
    });
    Refresh();
}

// The cast down holds because the constructor accepts nothing but an AutoView.
bool AutoViewWindow::CanCopy() const { return static_cast<const AutoView&>(View()).CanCopy(); }

bool AutoViewWindow::CanCut() const { return static_cast<const AutoView&>(View()).CanCut(); }

bool AutoViewWindow::CanPaste() const
{
    return static_cast<const AutoView&>(View()).CanEditName() && editor::IsClipboardTextAvailable();
}

void AutoViewWindow::Copy()
{
    const std::string name = Model().CursorName();
    // With no name under the cursor the clipboard keeps its content.
    if (!name.empty())
        editor::CopyTextToClipboard(name, kNameEncoding);
}

void AutoViewWindow::Cut()
{
    if (!CanCut())
        return;
    // Copy must run before DeleteRow, as it takes the name from the cursor row.
    Copy();
    Model().DeleteRow();
    Refresh();
}

void AutoViewWindow::Paste()
{
    std::string text;
    if (Model().CanEditName() && editor::PasteTextFromClipboard(text, kNameEncoding)) {
        Model().Paste(text);
        Refresh();
    }
}

// The hook may be handed any widget; one that is not an AutoViewWindow counts as success and
// leaves the archive untouched. debugLayout may be empty, which means false, and is asked at each
// exchange rather than when the hook is made.
LayoutHook AutoViewWindow::Hook(std::function<bool()> debugLayout)
{
    return [debugLayout = std::move(debugLayout)](QWidget& view, LayoutArchive& archive) {
        auto* window = dynamic_cast<AutoViewWindow*>(&view);
        if (!window)
            return true;
        const bool ok = window->Model().ExchangeLayout(archive, debugLayout && debugLayout());
        window->Refresh();
        return ok;
    };
}

QMenu* AutoViewWindow::MakeContextMenu()
{
    auto* menu = new QMenu(this);
    AutoView& model = Model();
    if (model.OffersResetToDefault())
        menu->addAction(QStringLiteral("Reset to default"), this, [this] {
            Model().ResetRegisterGroup();
            Refresh();
        });
    // A format for the whole view is offered only when the rows do not carry formats of their own.
    if (!model.ItemFormats()) {
        for (const FormatEntry& entry : kViewFormats) {
            QAction* action = menu->addAction(QString::fromLatin1(entry.text), this, [this, format = entry.format] {
                Model().SetViewFormat(format);
                Refresh();
            });
            action->setCheckable(true);
            action->setChecked(model.ViewFormat() == entry.format);
        }
        menu->addSeparator();
    }
    AddDockingEntries(*menu, this, [this] {
        // Tested when the entry is chosen, so hideBar_ may be set after the menu was built.
        if (hideBar_)
            hideBar_(Model().BarIndex());
    });
    return menu;
}

void AutoViewWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // exec returns only once the menu has closed, so the menu outlives its use and is freed here
    // instead of piling up under its parent window.
    const std::unique_ptr<QMenu> menu(MakeContextMenu());
    menu->exec(event->globalPos());
    event->accept();
}

bool AutoViewWindow::event(QEvent* event)
{
    // Accepting ShortcutOverride makes Qt deliver the key as an ordinary key press; otherwise a
    // shortcut such as the frame's Ctrl+C could take it first.
    if (event->type() == QEvent::ShortcutOverride && ViewKeyOf(*static_cast<QKeyEvent*>(event)) != ViewKey::kNone) {
        event->accept();
        return true;
    }
    return LineViewArea::event(event);
}

void AutoViewWindow::keyPressEvent(QKeyEvent* event)
{
    switch (ViewKeyOf(*event)) {
    case ViewKey::kNone: LineViewArea::keyPressEvent(event); return;
    case ViewKey::kEnter: Model().EnterKey(); break;
    case ViewKey::kInsert: Model().InsertKey(); break;
    case ViewKey::kDelete: Model().DeleteRow(); break;
    case ViewKey::kCopy: Copy(); break;
    case ViewKey::kPaste: Paste(); break;
    case ViewKey::kCut: Cut(); break;
    }
    Refresh();
    event->accept();
}

void AutoViewWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Kept as the origin from which mouseMoveEvent measures the drag distance.
    pressAt_ = event->position().toPoint();
    Model().Press(pressAt_.x(), pressAt_.y());
    Refresh();
}

void AutoViewWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    AutoView& model = Model();
    if (model.TrackingSplitter() || model.OverSplitter(at.x(), at.y()))
        viewport()->setCursor(Qt::SizeHorCursor);
    else
        viewport()->unsetCursor();
    const bool leftDown = event->buttons() & Qt::LeftButton;
    // A hand's tremble is no drag.
    if (leftDown && !model.TrackingSplitter()
        && (at - pressAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    const std::optional<std::string> name = model.Move(at.x(), at.y(), leftDown);
    Refresh();
    // Comes after the Refresh because the drag blocks until the drop; Move returns a name only
    // when one is to be dragged.
    if (name)
        StartDrag(*name);
}

void AutoViewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    Model().Release(at.x(), at.y());
    Refresh();
}

void AutoViewWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    Model().DoubleClick(at.x(), at.y());
    Refresh();
}

void AutoViewWindow::StartDrag(const std::string& name)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(editor::TextMimeData(name, kNameEncoding));
    // Only a view with an extra line lets its row be moved away; others offer a copy. DragEnded
    // then learns whether the target reported a move.
    const Qt::DropActions allowed = Model().HasExtraLine() ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction;
    const Qt::DropAction done = drag->exec(allowed, Qt::CopyAction);
    Model().DragEnded(done == Qt::MoveAction);
    Refresh();
}

void AutoViewWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // The position is not tested here; dragMoveEvent does that for each spot.
    if (Model().HasExtraLine() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void AutoViewWindow::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->mimeData()->hasText() && Model().CanDropAt(at.x(), at.y())) {
        // A drop on this kind of view reports a copy, so a source view of the same kind gets false
        // in DragEnded.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void AutoViewWindow::dropEvent(QDropEvent* event)
{
    const QPoint at = event->position().toPoint();
    const std::optional<std::string> text = editor::TextFromMimeData(*event->mimeData(), kNameEncoding);
    // Checked again at the drop, since the text may fail to decode and the spot may not take it.
    if (!text || !Model().CanDropAt(at.x(), at.y())) {
        event->ignore();
        return;
    }
    Model().Drop(*text, at.x(), at.y());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Refresh();
}

} // namespace views

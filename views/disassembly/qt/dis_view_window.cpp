/*
 * Joins the DisView model to Qt: commands that change the model call Refresh afterwards, and keys,
 * presses and focus go through LineViewArea before the cursor is reported to the frame. The
 * functions in FrameActions are optional, so each is tested before its call. The layout hook
 * reaches the same model through the widget it is given.
 */
#include "dis_view_window.h"

#include "bars/layout_archive.h"
#include "disassembly/disassembly_program.h"
#include "disassembly/listing_text.h"
#include "editor/margin_icon_painter.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace views {

DisViewWindow::DisViewWindow(std::unique_ptr<DisView> view, QWidget* parent) : LineViewArea(std::move(view), parent)
{
}

DisViewWindow::~DisViewWindow() = default;

void DisViewWindow::AttachListing()
{
    Model().AttachListing();
    Refresh();
}

void DisViewWindow::FreeListing()
{
    Model().FreeListing();
    Refresh();
}

void DisViewWindow::ScrollToProgramCounter()
{
    Model().ScrollToProgramCounter();
    Refresh();
}

void DisViewWindow::GoToSource()
{
    // Rows without a source position, such as data words or file headers, do nothing.
    if (const std::optional<assembler::CodeRecord> record = Model().SourceAtCursor(); record && actions_.showSource)
        actions_.showSource(*record);
}

void DisViewWindow::ShowNextStatement()
{
    if (actions_.showSource)
        actions_.showSource(Model().ProgramRecordAtPc());
    ScrollToProgramCounter();
}

void DisViewWindow::ToggleCodeWords()
{
    Model().ToggleCodeWords();
    Refresh();
}

LayoutHook DisViewWindow::Hook(std::function<bool()> debugLayout)
{
    // The predicate is moved into the hook and asked at each exchange, so the layout current at
    // that moment decides; an empty one counts as false. A widget of another type leaves the
    // archive untouched and still reports success.
    return [debugLayout = std::move(debugLayout)](QWidget& view, LayoutArchive& archive) {
        auto* window = dynamic_cast<DisViewWindow*>(&view);
        if (!window)
            return true;
        const bool ok = window->Model().ExchangeLayout(archive, debugLayout && debugLayout());
        window->Refresh();
        return ok;
    };
}

QMenu* DisViewWindow::MakeContextMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Go To Source"), this, [this] { GoToSource(); });
    menu->addAction(QStringLiteral("Show Next Statement"), this, [this] { ShowNextStatement(); });
    menu->addSeparator();
    QAction* words = menu->addAction(QStringLiteral("Code Words"), this, [this] { ToggleCodeWords(); });
    words->setCheckable(true);
    words->setChecked(Model().CodeWordsMode() != kCodeWordsHidden);
    menu->addSeparator();
    QAction* docking = menu->addAction(QStringLiteral("Docking View"), this, [this] { ToggleBarDocking(this); });
    docking->setCheckable(true);
    docking->setChecked(IsBarDocked(this));
    menu->addAction(QStringLiteral("Hide"), this, [this] {
        if (actions_.hideBar)
            actions_.hideBar();
    });
    return menu;
}

void DisViewWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The window is the menu's parent and would keep it until its own end; the unique_ptr deletes
    // it once exec returns.
    const std::unique_ptr<QMenu> menu(MakeContextMenu());
    menu->exec(event->globalPos());
    event->accept();
}

void DisViewWindow::paintEvent(QPaintEvent* event)
{
    LineViewArea::paintEvent(event);
    // Comes after the base class has painted, as DisView::Draw fills the margin and would cover
    // the icons.
    QPainter painter(viewport());
    const DisView& view = Model();
    for (const ListingIcon& icon : view.Icons())
        editor::DrawMarginIcon(painter, icon.icon, QRect(0, icon.y, view.MarginWidth(), view.Metrics().lineHeight));
}

void DisViewWindow::ReportCursor()
{
    if (actions_.cursorMoved)
        actions_.cursorMoved(Model().CursorColumn(), Model().CurLine());
}

void DisViewWindow::keyPressEvent(QKeyEvent* event)
{
    LineViewArea::keyPressEvent(event);
    if (event->isAccepted())
        ReportCursor();
}

void DisViewWindow::mousePressEvent(QMouseEvent* event)
{
    // Taking focus can report the old position through focusInEvent; the report after the base
    // class has handled the press gives the clicked one.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    LineViewArea::mousePressEvent(event);
    ReportCursor();
}

void DisViewWindow::focusInEvent(QFocusEvent* event)
{
    LineViewArea::focusInEvent(event);
    ReportCursor();
}

} // namespace views

/*
 * Puts one view into an MDI sub-window, chooses how it appears when activated, and asks about
 * unsaved text before the document's last window closes.
 */
#include "child_frame.h"

#include "ide_document.h"
#include "ide_view.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace shell {

ChildFrame::ChildFrame(Kind kind, IdeView& view) : kind_(kind), view_(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view.Widget());
    setWindowTitle(QString::fromStdString(view.Document().Title()));
}

IdeDocument& ChildFrame::Document() const { return view_.Document(); }

void ChildFrame::ActivateFrame()
{
    QMdiArea* area = mdiArea();
    QMdiSubWindow* active = area ? area->currentSubWindow() : nullptr;
    // Being current itself counts as having no neighbour, so a lone source window is shown
    // maximized.
    if (active == this)
        active = nullptr;
    if (kind_ == Kind::Source && (!active || active->isMaximized() || isMaximized()))
        showMaximized();
    else if (kind_ == Kind::Source && isMinimized())
        showMinimized();
    else
        show();
    if (area)
        area->setActiveSubWindow(this);
    view_.Widget()->setFocus();
}

void ChildFrame::closeEvent(QCloseEvent* event)
{
    IdeDocument& document = Document();
    // With two windows on the document nothing is asked, as the other one still holds the text.
    if (document.Frames().size() == 1 && !document.SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace shell

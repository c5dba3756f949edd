#include "ide/documents/child_frame.h"

#include "ide/documents/ide_document.h"
#include "ide/documents/ide_view.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace shell {

ChildFrame::ChildFrame(Kind kind, IdeView& view) : kind_(kind), view_(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view.Widget());
    setWindowTitle(QString::fromStdString(view.Document().Title()));
}

ChildFrame::~ChildFrame() { delete view_.Widget(); }

IdeDocument& ChildFrame::Document() const { return view_.Document(); }

void ChildFrame::ActivateFrame()
{
    QMdiArea* area = mdiArea();
    QMdiSubWindow* active = area ? area->currentSubWindow() : nullptr;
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

// The main frame forms its own title from the document's; a maximised
// sub-window must not append its title to it as Qt's does, whichever title
// changed.
bool ChildFrame::event(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange) {
        update();
        return QWidget::event(event);
    }
    return QMdiSubWindow::event(event);
}

bool ChildFrame::eventFilter(QObject* object, QEvent* event)
{
    // The frame's title and the view's: the document sets this window's.
    if (event->type() == QEvent::WindowTitleChange)
        return false;
    return QMdiSubWindow::eventFilter(object, event);
}

void ChildFrame::closeEvent(QCloseEvent* event)
{
    IdeDocument& document = Document();
    if (document.Frames().size() == 1 && !document.SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace shell

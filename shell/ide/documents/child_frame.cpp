#include "ide/documents/child_frame.h"

#include "ide/documents/ide_document.h"
#include "ide/documents/ide_view.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTimer>

namespace shell {

namespace {
constexpr int kBuildStopPoll = 100; // ms
}

ChildFrame::ChildFrame(Kind kind, IdeView& view) : kind_(kind), view_(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view.Widget());
    setWindowTitle(QString::fromStdString(view.Document().Title()));
}

ChildFrame::~ChildFrame()
{
    // The client stays in its maximised mode when its maximised window is
    // deleted (File > Close), as it does when the window is closed: the next
    // one comes up maximised. The window Qt activates as a deleted one leaves
    // comes up restored.
    QMdiArea* area = mdiArea();
    if (area && isMaximized() && area->currentSubWindow() == this)
        area->activateNextSubWindow();
    delete view_.Widget();
}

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
// changed. Its own title bar still takes the new title.
bool ChildFrame::event(QEvent* event)
{
    if (event->type() != QEvent::WindowTitleChange)
        return QMdiSubWindow::event(event);
    QWidget* top = window();
    const QString mainTitle = top->windowTitle();
    const bool handled = QMdiSubWindow::event(event);
    if (top != this && top->windowTitle() != mainTitle)
        top->setWindowTitle(mainTitle);
    update();
    return handled;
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
    // Nothing of a window may go while its build's worker runs: the close
    // comes back when the build has stopped.
    if (view_.BuildHoldsClose()) {
        event->ignore();
        QTimer::singleShot(kBuildStopPoll, this, [this] { close(); });
        return;
    }
    IdeDocument& document = Document();
    if (document.Frames().size() == 1 && !document.SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace shell

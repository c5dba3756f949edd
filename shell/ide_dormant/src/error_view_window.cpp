/*
 * Passes IDE notifications to the error view and supplies the factories that build its document
 * and window.
 */
#include "ide_dormant/error_view_window.h"

#include "empty_document.h"

#include "ide/documents/doc_template.h"
#include "ide/frame/ide_notify_channel.h"

namespace shell {

bool ErrorViewWindow::event(QEvent* event)
{
    // An event the helper reports as handled ends here; the rest go on to the base view.
    if (HandleIdeNotifyEvent(event, [this](const IdeNotification& n) { return OnIdeNotify(n.code); }))
        return true;
    return CErrorView::event(event);
}

void SetErrorViewFactories(DocTemplate& errorViewTemplate)
{
    errorViewTemplate.SetFactories([] { return std::make_unique<EmptyDocument>(); },
                                   [](IdeDocument& document) -> IdeView* { return new ErrorViewWindow(document); });
}

} // namespace shell

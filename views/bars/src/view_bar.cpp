/*
 * Holds one view as the dock's widget and archives it through its hook, which is replaced together
 * with the view.
 */
#include "bars/view_bar.h"

namespace views {

CViewBar::CViewBar(const QString& caption, QWidget* parent, int controlId, QWidget* view, LayoutHook hook,
                   CBarRegistry& registry)
    : CSizingControlBar(caption, parent, controlId, registry), hook_(std::move(hook))
{
    setWidget(view);
}

void CViewBar::ReplaceView(QWidget* view, LayoutHook hook)
{
    delete widget();
    setWidget(view);
    hook_ = std::move(hook);
}

bool CViewBar::SerializeLayout(LayoutArchive& archive)
{
    // Having nothing to archive counts as success, so later bars still follow.
    return !hook_ || !widget() || hook_(*widget(), archive);
}

} // namespace views

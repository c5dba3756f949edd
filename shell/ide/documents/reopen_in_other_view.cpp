/*
 * Opens the file again through another template and closes the old frame only when a different
 * document with a frame came back; path and geometry are read first, while the old frame stands.
 */
#include "ide/documents/reopen_in_other_view.h"

#include "ide/documents/child_frame.h"
#include "ide/documents/doc_manager.h"
#include "ide/documents/ide_document.h"

#include <QStyle>

namespace shell {

bool ReopenDocInOtherView(CIdeDocManager& manager, ChildFrame& frame, std::string_view extension)
{
    const std::string path = frame.Document().PathName();
    const QRect place = frame.geometry();
    IdeDocument* reopened = path.empty() ? nullptr : manager.OpenFileWithTemplate(path, extension);
    if (!reopened || reopened->Frames().empty() || reopened == &frame.Document())
        return false;
    // The new frame goes one title bar down and right.
    ChildFrame* shown = reopened->Frames().front();
    const int step = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
    if (!frame.isMaximized())
        shown->setGeometry(place.translated(step, step));
    frame.close();
    return true;
}

} // namespace shell

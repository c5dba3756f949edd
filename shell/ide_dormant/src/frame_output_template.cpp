/*
 * Creates a document, opens it under the title and has the manager show it; an empty pair means
 * that nothing was opened.
 */
#include "frame_output_template.h"

#include "ide/documents/doc_manager.h"
#include "ide_dormant/error_view_window.h"

namespace shell {

std::pair<QWidget*, dormant::CErrorView*> FrameOutputTemplate::OpenDocument(std::string_view title)
{
    if (!template_.CanCreate())
        return {};
    std::unique_ptr<IdeDocument> created = template_.CreateDocument();
    if (!created->OnOpenDocument(std::string(title)))
        return {};
    // The document is new, so its first frame is the one just made.
    ChildFrame* frame = manager_.ShowDocument(template_, std::move(created)).Frames().front();
    return {frame, dynamic_cast<ErrorViewWindow*>(&frame->View())};
}

} // namespace shell

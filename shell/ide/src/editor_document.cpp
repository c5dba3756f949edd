/*
 * Joins the editor's document to the frame's document role. Changes reported by the inner document
 * reach the windows through the observer methods, which reload the views or renew the captions.
 */
#include "editor_document.h"

#include "child_frame.h"
#include "ide_view.h"

#include "paths/app_message.h"
#include "paths/path_parts.h"

namespace shell {

// The observer is added after document_ is built and removed in the destructor body, before
// document_ itself goes.
EditorDocument::EditorDocument(editor::DocumentSet& set) : document_(set) { document_.AddObserver(this); }

EditorDocument::~EditorDocument() { document_.RemoveObserver(this); }

bool EditorDocument::OnOpenDocument(const std::string& path)
{
    return document_.OnOpenDocument(path);
}

bool EditorDocument::SaveModified()
{
    if (!document_.IsModified())
        return true;
    // A document that was never saved has no path, so the question shows its title instead.
    const std::string name = PathName().empty() ? Title() : std::string(GetFileNamePart(PathName()));
    switch (AppMessageBox("Save changes to " + name + "?", platform::kMsgYesNoCancel | platform::kMsgIconWarning)) {
    case platform::kAnswerYes:
        return document_.DoFileSave();
    case platform::kAnswerNo:
        return true;
    default:
        return false;
    }
}

std::string EditorDocument::LineText(int line) const
{
    return line >= 0 && line < document_.LineCount() ? document_.Line(line).text : std::string();
}

void EditorDocument::RefreshViews()
{
    for (ChildFrame* frame : Frames())
        frame->View().OnDocumentReloaded();
}

// The changed span is ignored: even a change of one line reloads the whole view in each window.
void EditorDocument::OnLinesChanged(const editor::LineSpanChange&) { RefreshViews(); }

void EditorDocument::OnTextReplaced() { RefreshViews(); }

void EditorDocument::OnRepaint() { RefreshViews(); }

void EditorDocument::OnTitleChanged()
{
    SetTitle(document_.Title());
    for (ChildFrame* frame : Frames())
        frame->setWindowTitle(QString::fromStdString(Title()));
}

} // namespace shell

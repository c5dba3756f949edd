/*
 * Wraps an editor document so that document windows can open, save and close it. Opening and
 * saving are forwarded to it, and title changes come back through OnTitleChanged, which copies the
 * path and title into the base class and the frames. The path held by the base class is therefore
 * a copy that follows the editor's own.
 */
#include "ide/documents/editor_document.h"

#include "ide/documents/child_frame.h"

#include "commands/command_ids.h"
#include "editor/document_set.h"
#include "editor/editor_hosts.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"

namespace shell {

EditorDocument::EditorDocument(editor::DocumentSet& set, PathTaken pathTaken)
    : document_(set), pathTaken_(std::move(pathTaken))
{
    document_.AddObserver(this);
}

// The body runs before document_ is destroyed, so the observer is removed from an object that
// still exists.
EditorDocument::~EditorDocument() { document_.RemoveObserver(this); }

bool EditorDocument::OnOpenDocument(const std::string& path)
{
    return document_.OnOpenDocument(path);
}

bool EditorDocument::SaveModified()
{
    if (!document_.IsModified())
        return true;
    const std::string name = PathName().empty() ? Title() : std::string(GetFileNamePart(PathName()));
    switch (AppMessageBox("Save changes to " + name + "?", platform::kMsgYesNoCancel | platform::kMsgIconWarning)) {
    case platform::kAnswerYes:
        return document_.DoFileSave();
    case platform::kAnswerNo:
        return true;
    // Cancel and any other answer count as a refusal, so IdeDocument::OnCommand leaves the frames
    // open.
    default:
        return false;
    }
}

bool EditorDocument::OnCommand(int id)
{
    switch (id) {
    // True means the command was handled here, even when the save failed.
    case ID_FILE_SAVE: document_.DoFileSave(); return true;
    case ID_FILE_SAVE_AS: SaveAs(); return true;
    default: return IdeDocument::OnCommand(id);
    }
}

std::optional<CommandState> EditorDocument::UpdateCommand(int id)
{
    if (id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS)
        return CommandState{};
    return IdeDocument::UpdateCommand(id);
}

// The save dialog starts at the document's file (or its title when it has
// none); a failed save keeps the document's path and its modified state.
bool EditorDocument::SaveAs()
{
    const std::string start = document_.PathName().empty() ? Title() : document_.PathName();
    const std::optional<std::string> path = document_.Set().Ui().AskSaveFileName(start);
    return path && document_.DoSave(*path);
}

void EditorDocument::OnTitleChanged()
{
    // SetPathName also resets the title to the file name, so SetTitle has to come after it. The
    // comparison keeps a title change with the same path from reaching pathTaken_ again.
    if (document_.PathName() != PathName()) {
        SetPathName(document_.PathName());
        if (pathTaken_ && !PathName().empty())
            pathTaken_(PathName());
    }
    SetTitle(document_.Title());
    for (ChildFrame* frame : Frames())
        frame->setWindowTitle(QString::fromStdString(Title()));
}

} // namespace shell

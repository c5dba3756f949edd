/*
 * Holds the path, title and Close command that documents share. Close asks SaveModified first and
 * deletes the frames only when that agrees.
 */
#include "ide/documents/ide_document.h"

#include "ide/documents/child_frame.h"

#include "commands/command_ids.h"
#include "paths/path_parts.h"

namespace shell {

void IdeDocument::SetPathName(std::string path)
{
    pathName_ = std::move(path);
    title_ = std::string(GetFileNamePart(pathName_));
}

bool IdeDocument::OnCommand(int id)
{
    if (id != ID_FILE_CLOSE)
        return false;
    if (SaveModified())
        OnCloseDocument();
    return true;
}

std::optional<CommandState> IdeDocument::UpdateCommand(int id)
{
    return id == ID_FILE_CLOSE ? std::optional<CommandState>(CommandState{}) : std::nullopt;
}

// Loops over a copy, because a frame being deleted may take itself out of frames_. Callers must
// not use the document afterwards.
void IdeDocument::OnCloseDocument()
{
    // The last frame takes the document with it.
    for (ChildFrame* frame : std::vector<ChildFrame*>(frames_))
        delete frame;
}

} // namespace shell

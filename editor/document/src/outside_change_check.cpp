// A document whose file another program changed is read again: at once when
// it holds no edits, after a question when it does. Saving over such a
// change asks first. Both compare the file with the stamp of the last load
// or save.
#include "editor/cmedit_doc.h"

#include "editor/document_set.h"

namespace editor {

void CMEditDoc::CheckChangedOutside()
{
    if (path_.empty())
        return;
    const FileStamp now = StampOf(path_);
    if (!now.Known() || now == fileStamp_ || now == declinedStamp_)
        return;
    EditorUi& ui = set_.Ui();
    if (!modified_) {
        ui.Message(path_ + "\n\nThis file has been modified outside of the source editor, Now will be reload.",
                   platform::kMsgIconInformation);
    } else if (ui.Message(path_ + "\n\nThis file has been modified outside of the source editor,\n"
                                  "Do you want to reload it and lose the changes made\nin the source editor ?",
                          platform::kMsgYesNo | platform::kMsgIconWarning) != platform::kAnswerYes) {
        declinedStamp_ = now;
        return;
    }
    // A copy: the open takes the path by reference and sets it again.
    const std::string path = path_;
    if (!OnOpenDocument(path))
        declinedStamp_ = now; // asked once; a failed read is not asked again
}

bool CMEditDoc::MayOverwrite(const std::string& path)
{
    if (path != path_ || !fileStamp_.Known())
        return true;
    const FileStamp now = StampOf(path);
    if (!now.Known() || now == fileStamp_)
        return true;
    return set_.Ui().Message(path + " has been changed outside the editor. Overwrite it?",
                             platform::kMsgYesNo | platform::kMsgIconWarning | platform::kMsgDefButton2) ==
           platform::kAnswerYes;
}

} // namespace editor

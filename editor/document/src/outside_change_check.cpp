// A document whose file another program changed is read again: at once when
// it holds no edits, after a question when it does.
#include "editor/cmedit_doc.h"

#include "editor/document_set.h"
#include "file_status.h"

namespace editor {

void CMEditDoc::CheckChangedOutside()
{
    if (path_.empty())
        return;
    const int64_t time = ModificationTime(path_);
    if (time == kNoFileTime || time == fileTime_ || time == declinedFileTime_)
        return;
    EditorUi& ui = set_.Ui();
    if (!modified_) {
        ui.Message(path_ + "\n\nThis file has been modified outside of the source editor, Now will be reload.",
                   platform::kMsgIconInformation);
    } else if (ui.Message(path_ + "\n\nThis file has been modified outside of the source editor,\n"
                                  "Do you want to reload it and lose the changes made\nin the source editor ?",
                          platform::kMsgYesNo | platform::kMsgIconWarning) != platform::kAnswerYes) {
        declinedFileTime_ = time;
        return;
    }
    // A copy: the open takes the path by reference and sets it again.
    const std::string path = path_;
    if (!OnOpenDocument(path))
        declinedFileTime_ = time; // asked once; a failed read is not asked again
}

} // namespace editor

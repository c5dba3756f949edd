/*
 * Collects build and find messages in the set's lists and turns them into marks on the open
 * documents. Adding a message only stores it; the marks appear when a reset function is called in
 * its remarking form, which clears the lane and marks the documents again. GoToMessage then makes
 * one message's mark the current one.
 */
#include "editor/message_lists.h"

#include "editor/cmedit_doc.h"
#include "editor/document_marks.h"
#include "editor/document_set.h"

namespace editor {

namespace {

int AddTo(OutputMsgList& list, std::string_view file, int line)
{
    // A message without a file is not stored but still counts as accepted; 0 is returned only when
    // the list refuses an entry.
    if (file.empty())
        return 1;
    return list.Add(file, line) ? 1 : 0;
}

void RemarkDocuments(DocumentSet& set, MessageLane lane)
{
    set.ClearMarkerLane(lane);
    set.ForEachEditDoc([lane](CMEditDoc& document) { RemarkMessageLane(document, lane); });
    set.RedrawAllEditViews();
}

MessageLane SelectedFindLane(const DocumentSet& set)
{
    return set.findListSelector == 1 ? kFind1Messages : kFind2Messages;
}

} // namespace

int AddBuildMessage(DocumentSet& set, std::string_view file, int line)
{
    return AddTo(set.messageLists[kBuildMessages], file, line);
}

void ResetBuildMessages(DocumentSet& set, bool all)
{
    if (all)
        set.messageLists[kBuildMessages].Clear();
    else
        RemarkDocuments(set, kBuildMessages);
}

int AddFindMessage(DocumentSet& set, std::string_view file, int line)
{
    return AddTo(set.messageLists[SelectedFindLane(set)], file, line);
}

void ResetFindMessages(DocumentSet& set, int n)
{
    // 1 or 2 selects a list and empties it for new results; 0 marks from the list selected
    // earlier. Other values change nothing.
    if (n == 1 || n == 2) {
        set.findListSelector = n;
        set.messageLists[SelectedFindLane(set)].Clear();
    } else if (n == 0) {
        RemarkDocuments(set, SelectedFindLane(set));
    }
}

std::optional<MessageLocation> GoToMessage(DocumentSet& set, MessageLane lane, int number)
{
    const OutputMsgList& list = set.messageLists[lane];
    if (number < 1 || number > list.Count() || list.At(number - 1).line == 0)
        return std::nullopt;
    const OutputMsgList::Entry& entry = list.At(number - 1);
    // The + 1 matches the lane value written by MarkDocumentLines: a message sharing marker 0
    // looks for lane value 1.
    set.markers.SetCurrentMark(lane, entry.marker + 1);
    set.RedrawAllEditViews();
    return MessageLocation{std::string(list.FileOf(number - 1)), entry.line, lane};
}

} // namespace editor

/*
 * Keeps the list of open documents and runs work over them: saving, checking for outside changes,
 * refreshing source indices and repainting. Documents enter and leave the list themselves, from
 * constructor and destructor, and the set only points to them. It also holds the hosts, counters
 * and marker table that they share.
 */
#include "editor/document_set.h"

#include "editor/cmedit_doc.h"

#include "platform/no_case.h"

#include <algorithm>

namespace editor {

DocumentSet::DocumentSet(EditorHosts hosts)
{
    SetHosts(hosts);
}

// A host left out is replaced by the set's own default, so the three pointers are never null.
void DocumentSet::SetHosts(EditorHosts hosts)
{
    ui_ = hosts.ui ? hosts.ui : &defaultUi_;
    assembler_ = hosts.assembler ? hosts.assembler : &defaultAssembler_;
    breakpoints_ = hosts.breakpoints ? hosts.breakpoints : &defaultBreakpoints_;
}

void DocumentSet::Unregister(CMEditDoc* document)
{
    std::erase(documents_, document);
}

bool DocumentSet::IsOpen(const CMEditDoc* document) const
{
    return std::find(documents_.begin(), documents_.end(), document) != documents_.end();
}

void DocumentSet::ForEachEditDoc(const std::function<void(CMEditDoc&)>& visit) const
{
    // A visit may show a message box, and a document may close meanwhile.
    const std::vector<CMEditDoc*> documents = documents_;
    for (CMEditDoc* document : documents)
        if (IsOpen(document))
            visit(*document);
}

// Visits only the first document with this path, compared without case. It returns right after the
// visit, which may change the list being walked.
void DocumentSet::ForEachEditDoc(std::string_view path, const std::function<void(CMEditDoc&)>& visit) const
{
    for (CMEditDoc* document : documents_) {
        if (platform::EqualsNoCase(document->PathName(), path)) {
            visit(*document);
            return;
        }
    }
}

// The results are not looked at: a cancelled or failed save leaves that document modified, and the
// others still get their turn.
void DocumentSet::SaveModifiedEditDocs()
{
    ForEachEditDoc([](CMEditDoc& document) {
        if (!document.IsModified())
            return;
        if (document.PathName().empty())
            document.DoFileSave(); // asks for a name
        else
            document.DoSave(document.PathName());
    });
}

// A call that arrives during a check, say while a message box is open, only raises the counter.
// The running check then goes round again: it starts with seen at 1, a nested call makes the
// counter 2, and a further pass without calls ends the loop.
void DocumentSet::CheckEditDocsChangedOutside()
{
    if (changeCheckPasses_++ > 0)
        return;
    for (int seen = changeCheckPasses_;; seen = changeCheckPasses_) {
        ForEachEditDoc([](CMEditDoc& document) { document.CheckChangedOutside(); });
        if (changeCheckPasses_ == seen)
            break;
    }
    changeCheckPasses_ = 0;
}

void DocumentSet::UpdateEditDocFileIndices()
{
    ForEachEditDoc([this](CMEditDoc& document) {
        document.SetSourceIndex(assembler_->FindSourceFileIndex(document.PathName()));
    });
}

void DocumentSet::RedrawAllEditViews()
{
    ForEachEditDoc([](CMEditDoc& document) { document.NotifyRepaint(); });
}

void DocumentSet::ClearMarkerLane(int which)
{
    static constexpr MarkLane kLanes[] = {kBuildLane, kFind1Lane, kFind2Lane, kBreakpointLane};
    // The number indexes kLanes, so anything outside 0 to 3 is ignored.
    if (which < 0 || which > 3)
        return;
    if (which < kMessageLaneCount)
        ResetMessageMarks();
    markers.ClearLane(kLanes[which]);
}

} // namespace editor

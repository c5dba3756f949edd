// The open editor documents of the program and what they share: the
// counters the build reads, the marker slot table, the three message
// lists, and the hosts. Walks over the documents serve the build, Find in
// Files, the message lists and the breakpoint table.
#pragma once

#include "editor/edit_counters.h"
#include "editor/editor_hosts.h"
#include "editor/marker_slots.h"
#include "editor/output_msg_list.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace editor {

class CMEditDoc;

class DocumentSet {
public:
    explicit DocumentSet(EditorHosts hosts = {});
    DocumentSet(const DocumentSet&) = delete;
    DocumentSet& operator=(const DocumentSet&) = delete;

    void SetHosts(EditorHosts hosts);
    EditorUi& Ui() const { return *ui_; }
    AssemblerSources& Assembler() const { return *assembler_; }
    BreakpointTable& Breakpoints() const { return *breakpoints_; }

    EditCounters counters;
    MarkerSlotTable markers;
    // The build, Find in Files 1 and Find in Files 2 lists, by MessageLane.
    std::array<OutputMsgList, kMessageLaneCount> messageLists;
    int findListSelector = 1; // the find list new results go to: 1 or 2

    // The open documents in the order they were made.
    const std::vector<CMEditDoc*>& Documents() const { return documents_; }
    void ForEachEditDoc(const std::function<void(CMEditDoc&)>& visit) const;
    // Only the first document whose path equals `path` without regard to case.
    void ForEachEditDoc(std::string_view path, const std::function<void(CMEditDoc&)>& visit) const;

    // Every modified document is saved under its own path (an unnamed one
    // under the name the user gives).
    void SaveModifiedEditDocs();
    // Documents whose files another program changed are read again. A call
    // while a pass runs (from inside its message boxes) asks for one more pass.
    void CheckEditDocsChangedOutside();
    // Every document learns its index in the last build's source file list.
    void UpdateEditDocFileIndices();
    void RedrawAllEditViews();

    // Clears a lane in every slot: 0 build, 1 find 1, 2 find 2, 3 breakpoints;
    // a message lane also loses its current mark.
    void ClearMarkerLane(int which);
    void ResetMessageMarks() { markers.ResetCurrentMarks(); }

private:
    friend class CMEditDoc;
    void Register(CMEditDoc* document) { documents_.push_back(document); }
    void Unregister(CMEditDoc* document);
    bool IsOpen(const CMEditDoc* document) const;

    EditorUi defaultUi_;
    AssemblerSources defaultAssembler_;
    BreakpointTable defaultBreakpoints_;
    EditorUi* ui_ = &defaultUi_;
    AssemblerSources* assembler_ = &defaultAssembler_;
    BreakpointTable* breakpoints_ = &defaultBreakpoints_;
    std::vector<CMEditDoc*> documents_;
    int changeCheckPasses_ = 0;
};

} // namespace editor

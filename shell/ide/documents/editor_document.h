// The document of the source templates: the editor's document (lines, file,
// modified state, the document set's counters) behind the frame's document
// role. Save and Save As go through it; its windows' titles follow its own.
#pragma once

#include "ide/documents/ide_document.h"

#include "editor/cmedit_doc.h"
#include "editor/document_observer.h"

#include <functional>

namespace shell {

class EditorDocument : public IdeDocument, private editor::DocumentObserver {
public:
    // `pathTaken` learns each new path a save gives the document.
    using PathTaken = std::function<void(const std::string& path)>;

    EditorDocument(editor::DocumentSet& set, PathTaken pathTaken);
    ~EditorDocument() override;

    editor::CMEditDoc& Edit() { return document_; }

    bool OnOpenDocument(const std::string& path) override;
    bool OnNewDocument() override { return document_.OnNewDocument(); }
    bool IsModified() const override { return document_.IsModified(); }
    // "Save changes to %s?": Yes saves (a failed save keeps the window), No
    // drops the changes, Cancel keeps the window.
    bool SaveModified() override;

    // Save (Ctrl+S) and Save As, then the document's own commands.
    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;

    // The save dialog, then the save; false when cancelled or failed.
    bool SaveAs();

private:
    void OnTitleChanged() override;

    editor::CMEditDoc document_;
    PathTaken pathTaken_;
};

} // namespace shell

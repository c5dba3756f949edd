// The document of the source templates: the editor's document (lines, file,
// modified state, the document set's counters) behind the frame's document
// role. It tells its windows when its text or title changed.
#pragma once

#include "ide_document.h"
#include "text_lines.h"

#include "editor/cmedit_doc.h"
#include "editor/document_observer.h"

namespace shell {

class EditorDocument : public IdeDocument, public TextLines, private editor::DocumentObserver {
public:
    explicit EditorDocument(editor::DocumentSet& set);
    ~EditorDocument() override;

    editor::CMEditDoc& Edit() { return document_; }

    bool OnOpenDocument(const std::string& path) override;
    bool OnNewDocument() override { return document_.OnNewDocument(); }
    bool IsModified() const override { return document_.IsModified(); }
    // "Save changes to %s?": Yes saves (a failed save keeps the window), No
    // drops the changes, Cancel keeps the window.
    bool SaveModified() override;

    int LineCount() const override { return document_.LineCount(); }
    std::string LineText(int line) const override;

private:
    void OnLinesChanged(const editor::LineSpanChange& change) override;
    void OnTextReplaced() override;
    void OnTitleChanged() override;
    void OnRepaint() override;
    void RefreshViews();

    editor::CMEditDoc document_;
};

} // namespace shell

// The editor's open documents as the build commands see them. Window
// operations (closing, opening, the focused view) stay with the main frame,
// which derives from EditorDocuments.
#pragma once

#include "build_commands/build_commands.h"

#include "editor/document_set.h"

namespace shell {

class EditorDocuments : public OpenDocuments {
public:
    explicit EditorDocuments(editor::DocumentSet& documents) : documents_(documents) {}

    void ForEachDocument(const std::function<void(const Document&)>& visit) override;
    void SaveDocumentWithBackup(std::string_view path) override;
    void InvalidateAllViews() override { documents_.RedrawAllEditViews(); }
    void ReloadChangedDocuments() override { documents_.CheckEditDocsChangedOutside(); }
    void UpdateFileIndexes() override { documents_.UpdateEditDocFileIndices(); }

protected:
    editor::DocumentSet& documents_;
};

} // namespace shell

/*
 * Shows the editor's open documents to the build as pairs of path and modified flag, and saves
 * those of a given path only when they hold unsaved edits.
 */
#include "build_commands/editor_documents.h"

#include "editor/cmedit_doc.h"

namespace shell {

void EditorDocuments::ForEachDocument(const std::function<void(const Document&)>& visit)
{
    documents_.ForEachEditDoc([&visit](editor::CMEditDoc& document) {
        visit(Document{document.PathName(), document.IsModified()});
    });
}

void EditorDocuments::SaveDocumentWithBackup(std::string_view path)
{
    documents_.ForEachEditDoc(path, [](editor::CMEditDoc& document) {
        if (document.IsModified())
            document.DoSave(document.PathName());
    });
}

} // namespace shell

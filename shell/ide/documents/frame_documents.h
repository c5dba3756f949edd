// The open documents as the build commands see them: the editor's documents
// (their paths, saves, reloads and file indexes) and the windows that show
// them (the focused one, opening and closing).
#pragma once

#include "build_commands/editor_documents.h"

namespace shell {

class FrameDocumentsHost;

class FrameDocuments : public EditorDocuments {
public:
    FrameDocuments(editor::DocumentSet& documents, FrameDocumentsHost& host) : EditorDocuments(documents), host_(host) {}

    void CloseDocumentsWithPath(std::string_view path) override;
    bool CloseAllDocuments() override;
    void OpenDocument(std::string_view path) override;
    bool AnyWindowOpen() override;
    std::optional<std::string> FocusedDocumentPath() override;
    std::string SaveFocusedAsmDoc() override;
    std::string OpenLuSourceInAsm() override;
    // The editor's documents, then the other windows' files.
    void ReloadChangedDocuments() override;

private:
    FrameDocumentsHost& host_;
};

} // namespace shell

// CQuasmDocWizard: a source document whose new document comes from the
// project wizard: the project that the wizard created is opened and
// becomes the document's path (and a recent file). Nothing in the program
// creates it.
#pragma once

#include "ide/documents/editor_document.h"

namespace shell {

class CQuasmDocWizard : public EditorDocument {
public:
    using EditorDocument::EditorDocument;

    // The new, empty document, then the wizard; a project it created is
    // opened (a project that does not open leaves the new document).
    bool OnNewDocument() override;
    // The path the wizard handed back; empty before the wizard ran or when
    // it created nothing.
    const std::string& ProjectPath() const { return projectPath_; }

private:
    std::string projectPath_;
};

} // namespace shell

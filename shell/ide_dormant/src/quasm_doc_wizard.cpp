/*
 * Runs the project wizard after the base class has made an empty document, then opens the project
 * it returned.
 */
#include "quasm_doc_wizard.h"

#include "dormant/project_wizard.h"
#include "platform/paths.h"

namespace shell {

bool CQuasmDocWizard::OnNewDocument()
{
    if (!EditorDocument::OnNewDocument())
        return false;
    projectPath_ = dormant::RunProjectWizard(platform::ProgramFolder());
    if (!projectPath_.empty())
        OnOpenDocument(projectPath_);
    return true;
}

} // namespace shell

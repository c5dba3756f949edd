/*
 * Binds an editor view to its document and passes go-to, statement marks and commands on to the
 * editor core or the shared view command functions. The document is held by reference, so it must
 * outlive the view.
 */
#include "ide/source_windows/source_view.h"

#include "ide/documents/editor_document.h"
#include "ide/source_windows/edit_view_commands.h"

namespace shell {

SourceView::SourceView(EditorDocument& document, editor::ViewEnvironment& environment, bool asmView)
    : editor::EditView(document.Edit(), environment), document_(document), asmView_(asmView)
{
}

IdeDocument& SourceView::Document() { return document_; }

void SourceView::GoToLine(int line)
{
    Apply([line](editor::CMEditView& core) { core.GoToLine(line); });
}

void SourceView::ShowStatement(int line, int column)
{
    Apply([line, column](editor::CMEditView& core) { core.ShowStatement(line, column, 0); });
}

bool SourceView::OnCommand(int id) { return RunEditViewCommand(*this, id); }

std::optional<CommandState> SourceView::UpdateCommand(int id) { return EditViewCommandState(*this, id); }

} // namespace shell

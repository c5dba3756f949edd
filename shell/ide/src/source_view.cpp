#include "source_view.h"

#include "editor_document.h"

#include <algorithm>

namespace shell {
namespace {

bool IsViewCommand(int id)
{
    const std::vector<int>& ids = editor::EditView::CommandIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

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

// Only the view's own ids: the others its keys lead to (Find, Replace) go
// back to the frame, which must not offer them here again.
bool SourceView::OnCommand(int id) { return IsViewCommand(id) && EditView::OnCommand(id); }

std::optional<CommandState> SourceView::UpdateCommand(int id)
{
    if (!IsViewCommand(id))
        return std::nullopt;
    return CommandState{CommandEnabled(id).value_or(false), false};
}

} // namespace shell

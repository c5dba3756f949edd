// The view of the source templates' windows (assembly and Lu): the
// editor's view of the document's text, which takes the view commands the
// frame routes to it and the frame's go-to and statement marks.
#pragma once

#include "ide/documents/ide_view.h"

#include "editor/edit_view.h"

namespace editor {
class ViewEnvironment;
}

namespace shell {

class EditorDocument;

class SourceView : public editor::EditView, public IdeView {
public:
    SourceView(EditorDocument& document, editor::ViewEnvironment& environment, bool asmView);

    QWidget* Widget() override { return this; }
    IdeDocument& Document() override;
    bool IsAsmView() const override { return asmView_; }
    bool IsEditorView() const override { return true; }
    void GoToLine(int line) override;
    void ShowStatement(int line, int column) override;

    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;

private:
    EditorDocument& document_;
    bool asmView_;
};

} // namespace shell

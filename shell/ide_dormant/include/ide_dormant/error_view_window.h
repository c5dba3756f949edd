// The output template's view in the frame: a CErrorView that is also the
// view of its child frame, and takes the IDE notification as a window of
// its own (code 12 lays it out again).
#pragma once

#include "dormant/error_view.h"
#include "ide/documents/ide_view.h"

namespace shell {

class DocTemplate;

class ErrorViewWindow : public dormant::CErrorView, public IdeView {
public:
    explicit ErrorViewWindow(IdeDocument& document) : document_(document) {}

    QWidget* Widget() override { return this; }
    IdeDocument& Document() override { return document_; }
    bool IsAsmView() const override { return false; }
    // It lists messages; it has no lines to go to.
    void GoToLine(int) override {}
    void ShowStatement(int, int) override {}
    bool IsEditorView() const override { return false; }

protected:
    bool event(QEvent* event) override;

private:
    IdeDocument& document_;
};

// Gives template 204 its document and view.
void SetErrorViewFactories(DocTemplate& errorViewTemplate);

} // namespace shell

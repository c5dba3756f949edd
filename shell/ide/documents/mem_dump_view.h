// MemDump in a document window: shows a MemDumpDoc's bytes, reopens the
// file in the text editor ("Display by text format") and keeps the Edit
// menu's commands disabled.
#pragma once

#include "ide/documents/ide_view.h"

#include "memory_dump/mem_dump_window.h"

#include <functional>

namespace shell {

class MemDumpDoc;

class MemDumpView : public views::MemDumpWindow, public IdeView {
public:
    // `reopenAsText` shows this view's file in the text editor in its place.
    MemDumpView(MemDumpDoc& document, std::function<void(MemDumpView&)> reopenAsText);

    QWidget* Widget() override { return this; }
    IdeDocument& Document() override;
    bool IsAsmView() const override { return false; }
    bool IsEditorView() const override { return false; }
    // A dump has no lines of text or statements to go to.
    void GoToLine(int) override {}
    void ShowStatement(int, int) override {}
    void OnDocumentReloaded() override;

    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;

protected:
    // The mapped file is checked before each paint: one that changed on
    // disk, shortened above all, is mapped again before its bytes are read.
    void paintEvent(QPaintEvent* event) override;

private:
    // The document's bytes again, in the cell format shown.
    void TakeBytes();

    MemDumpDoc& document_;
};

} // namespace shell

/*
 * Shows a mapped file as a dump and keeps the model's buffer in step with the document. A change
 * on disk is noticed while painting, and the view that notices it passes the new mapping on to the
 * document's other frames.
 */
#include "ide/documents/mem_dump_view.h"

#include "ide/documents/child_frame.h"
#include "ide/documents/mem_dump_doc.h"

#include "commands/command_target.h"
#include "commands/edit_commands.h"
#include "line_views/debug_view_font.h"

namespace shell {

MemDumpView::MemDumpView(MemDumpDoc& document, std::function<void(MemDumpView&)> reopenAsText)
    : MemDumpWindow(std::make_unique<views::MemDump>(views::DebugViewCellMetrics())), document_(document)
{
    Model().SetBuffer(document.Bytes(), document.Size());
    SetReopenAsText([this, reopen = std::move(reopenAsText)] {
        if (reopen)
            reopen(*this);
    });
}

IdeDocument& MemDumpView::Document() { return document_; }

void MemDumpView::TakeBytes()
{
    // The digits per item are read before the buffer changes and set again after it, so a reload
    // keeps the format shown.
    const int digits = Model().ItemDigits();
    Model().SetBuffer(document_.Bytes(), document_.Size());
    Model().SetFormat(0, digits);
    Model().Layout();
}

void MemDumpView::OnDocumentReloaded()
{
    TakeBytes();
    Refresh();
    viewport()->update();
}

void MemDumpView::paintEvent(QPaintEvent* event)
{
    // ReloadIfChanged answers true once per change, so the other views must be told now; their old
    // pointers are no longer valid.
    if (document_.ReloadIfChanged()) {
        // Every window of the document reads the new mapping.
        for (ChildFrame* frame : document_.Frames()) {
            // This view is left out because OnDocumentReloaded would request another paint from
            // within this one. It takes the bytes directly below.
            if (&frame->View() != this)
                frame->View().OnDocumentReloaded();
        }
        TakeBytes();
    }
    MemDumpWindow::paintEvent(event);
}

// Edit commands are reported as handled although nothing is done, so they are not passed on from
// here.
bool MemDumpView::OnCommand(int id) { return IsEditCommand(id); }

std::optional<CommandState> MemDumpView::UpdateCommand(int id)
{
    return DisabledEditCommand(id);
}

} // namespace shell

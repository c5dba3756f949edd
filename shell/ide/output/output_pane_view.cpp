/*
 * Turns numeric pane codes into changes of the pane's text and of its view. OnPaneMessage is the
 * single entry: it appends to or replaces the pane's lines, scrolls where the code calls for it,
 * and passes requests about tabs and searches to the hooks, which may be empty. Edits to the
 * view's core go through Apply.
 */
#include "ide/output/output_pane_view.h"

#include "ide/source_windows/edit_view_commands.h"

namespace shell {

using editor::OutputPane;

OutputPaneView::OutputPaneView(editor::ViewEnvironment& environment, int tabWidth, int messageLimit,
                               OutputPane::GoTo goTo, OutputPane::AddLocation addLocation, Hooks hooks)
    : OutputPaneHolder(tabWidth, messageLimit, std::move(goTo), std::move(addLocation)),
      editor::EditView(pane_.Document(), environment), hooks_(std::move(hooks))
{
    // Ties the core to this pane, whose document the view already shows.
    Apply([this](editor::CMEditView& core) { core.ServeOutputPane(pane_); });
}

void OutputPaneView::ScrollToEnd()
{
    // A hidden pane is left where it is.
    if (isVisible())
        Apply([](editor::CMEditView& core) { core.ScrollToEnd(); });
}

int OutputPaneView::OnPaneMessage(int code, const PaneMessage& message)
{
    switch (code) {
    // Unlike the ring, log and located codes, plain text does not scroll the view.
    case OutputPane::kAppendPlain: pane_.AppendPlain(message.text); break;
    case OutputPane::kAppendRing:
        pane_.AppendRing(message.text);
        ScrollToEnd();
        break;
    case OutputPane::kNextMessage: NextMessage(); break;
    case OutputPane::kClear: Clear(); break;
    case OutputPane::kSelectTab:
        if (hooks_.selectTab)
            hooks_.selectTab(message.line);
        break;
    case OutputPane::kAppendLog:
        pane_.AppendLog(message.text);
        ScrollToEnd();
        break;
    case OutputPane::kAppendLocated:
        pane_.AppendLocated(message.text, message.file, message.line, message.lineFlags);
        ScrollToEnd();
        break;
    case OutputPane::kReplaceContent:
        if (message.text.empty())
            break; // ignored, as an empty Log text is
        pane_.ReplaceContent(message.text);
        Apply([](editor::CMEditView& core) { core.GoToLine(1); });
        // The hook both selects the tab and decides on the redraw; without a hook there is none.
        if (hooks_.selectDebugPane && hooks_.selectDebugPane())
            viewport()->update();
        break;
    case OutputPane::kFindInFiles:
        if (hooks_.findInFiles)
            hooks_.findInFiles(*this);
        break;
    case OutputPane::kFileReloaded: break; // a pane's lines belong to no file
    case OutputPane::kAppendNumbered:
        pane_.AppendNumbered(message.text);
        ScrollToEnd();
        break;
    default: pane_.AppendNumbered(message.text); break;
    }
    return 1;
}

void OutputPaneView::NextMessage()
{
    Apply([](editor::CMEditView& core) { core.NextMessage(); });
}

void OutputPaneView::PrevMessage()
{
    Apply([](editor::CMEditView& core) { core.PrevMessage(); });
}

void OutputPaneView::Clear()
{
    pane_.Clear();
    viewport()->update();
}

// Returns a copy, so the text stays valid when the pane changes later.
std::string OutputPaneView::LineText(int line) const { return std::string(pane_.Document().LineText(line)); }

int OutputPaneView::LineCount() const { return pane_.Document().LineCount(); }

bool OutputPaneView::OnCommand(int id) { return RunEditViewCommand(*this, id); }

std::optional<CommandState> OutputPaneView::UpdateCommand(int id) { return EditViewCommandState(*this, id); }

} // namespace shell

/*
 * Creates the assembly and Lu views and stands between them and the program. Each new view gets
 * this object, through which it reaches the shared environment, the debugger services and the
 * host; requests from the editor come back through the private ViewFrameHost role.
 */
#include "ide/source_windows/source_views.h"

#include "ide/documents/editor_document.h"
#include "ide/frame/title_tip.h"
#include "ide/source_windows/asm_view.h"
#include "ide/source_windows/lumo_view.h"
#include "ide/source_windows/source_view.h"
#include "ide/source_windows/source_window_host.h"

#include "build_commands/build_commands.h"
#include "commands/menu_command_ids.h"
#include "editor/code_page_936.h"
#include "editor/keyword_hash.h"
#include "ide_core/edit_cell_size.h"
#include "ide_core/run_parts.h"

namespace shell {

SourceViews::SourceViews(RunParts& run, SourceWindowHost& host, debugger::LuDebugInfo& luInfo)
    : run_(run), host_(host), luInfo_(luInfo), programServices_(run.Debugger(), host),
      debugger_(run, luInfo, [this]() -> editor::DebuggerServices& { return *services_; }),
      environment_(editor::BuildKeywordHash())
{
    // The environment keeps plain pointers into this object, one reason why it cannot be copied.
    // The conversion to ViewFrameHost is private and works only inside the class.
    environment_.SetDebugger(&debugger_);
    environment_.SetFrame(this);
}

SourceView* SourceViews::Create(EditorDocument& document, bool asmView)
{
    // The frame measured the cell when it was made.
    const EditCellSize& cell = CurrentEditCellSize();
    // An unmeasured cell of zero size leaves the environment's earlier size in place.
    if (cell.width > 0 && cell.height > 0)
        environment_.cell = {cell.width, cell.height};
    if (asmView)
        return new AsmView(document, *this);
    return new LumoView(document, *this);
}

void SourceViews::ShowCaretPosition(int column, int line) { host_.ShowCaretPosition(column, line); }

void SourceViews::ShowTitleTip(std::string_view text, int x, int y)
{
    if (CTitleTip* tip = host_.TitleTip())
        tip->ShowTitleTip(editor::DecodeCodePage936(text), QRect(QPoint(x, y), QSize()));
}

void SourceViews::HideTitleTip()
{
    if (CTitleTip* tip = host_.TitleTip())
        tip->HideTitleTip();
}

void SourceViews::RunFrameCommand(int id) { host_.RunFrameCommand(id); }

bool SourceViews::BuildHoldsClose(std::string_view path)
{
    BuildCommands* build = run_.Build();
    if (!build || !build->BuildsFile(path))
        return false;
    // The stop is only requested here, so the build may still be running when true is returned.
    host_.RunFrameCommand(ID_STOP_BUILD);
    return true;
}

} // namespace shell

// Debug > Fill RAM: the dialog over the target's RAM cells; the views
// refresh after a fill or a save.
#include "ide/debugging/debug_shell_host.h"
#include "ide/debugging/engine_debugger.h"
#include "ide/frame/main_frame.h"

#include "target_dialogs/fill_ram_dialog.h"

namespace shell {

void EngineDebugger::FillRamCommand()
{
    if (!ice_ || !ice_->Access())
        return;
    debugger::TargetRamCells cells(*ice_->Access(), *ice_->Patches());
    views::FillRamDialogPrompt prompt(host_.MainFrame());
    if (debugger::RunFillRam(fillRam_, ice_->Program()->RamSize(), prompt, cells))
        frame_.Send(debugger::FrameNotice(debugger::kFrameStepUpdate));
}

} // namespace shell

/*
 * Holds the debug lists while an assembler state is attached and passes the IDE's requests on to
 * them. AttachAssembler creates the watch lists and the automatic lists built on them, and
 * DetachAssembler drops both. Without them the list calls do nothing, while loading and saving
 * still run the caller's project list callback. Both directions share SerializeDebugState, with a
 * flag to tell them apart.
 */
#include "ide_core/ide_debugger.h"

#include "breakpoints/breakpoint_manager.h"
#include "paths/program_paths.h"
#include "platform/ini_file.h"
#include "project/project_lists.h"
#include "register_break/register_break_settings.h"
#include "settings/settings_files.h"
#include "symbols/auto_lists.h"
#include "watch/debug_lists.h"
#include "watch/debug_state_file.h"

namespace shell {

IdeDebugger::IdeDebugger() = default;

// Defined where the list types are complete, which deleting them through a unique_ptr requires.
IdeDebugger::~IdeDebugger() = default;

void IdeDebugger::AttachAssembler(assembler::AsmState& state)
{
    // auto_ is built with lists that belong to *lists_, so it must go before the old lists_ is
    // replaced.
    auto_.reset();
    lists_ = std::make_unique<debugger::DebugLists>(state);
    auto_ = std::make_unique<debugger::AutoLists>(state, lists_->Auto(), lists_->Local());
}

void IdeDebugger::DetachAssembler()
{
    auto_.reset();
    lists_.reset();
}

void IdeDebugger::ClearWatchLists()
{
    if (lists_)
        lists_->ClearWatchLists();
}

void IdeDebugger::LoadDebugState(const std::string& projectFile, const std::function<void()>& projectLists)
{
    SerializeDebugState(true, projectFile, projectLists);
}

void IdeDebugger::SaveDebugState(const std::string& projectFile, const std::function<void()>& projectLists)
{
    SerializeDebugState(false, projectFile, projectLists);
}

void IdeDebugger::SerializeDebugState(bool load, const std::string& projectFile,
                                      const std::function<void()>& projectLists)
{
    if (!lists_) {
        projectLists();
        return;
    }
    // Without a project file the state goes to the IDE's own state file.
    platform::IniFile file(projectFile.empty() ? IdeStatePath(ProgramFolderText()) : std::filesystem::path(projectFile));
    debugger::DebugStateParts parts;
    parts.breakpoints = [this](bool loading, platform::IniFile& ini) { SerializeBreakpoints(loading, ini); };
    parts.registerBreaks = [](bool loading, platform::IniFile& ini) {
        SerializeRegisterBreaks(CurrentRegisterBreaks(), loading, ini);
    };
    parts.projectLists = projectLists;
    debugger::SerializeDebugState(*lists_, load, file, parts);
}

// The table reads and writes the open project's file itself, by the
// project's own paths; `file` is that file whenever a project is open.
void IdeDebugger::SerializeBreakpoints(bool load, platform::IniFile& /*file*/)
{
    if (breakpoints_)
        breakpoints_->SerializeBreakpoints(load, CurrentProject());
}

void IdeDebugger::SetWatchItem(std::uint32_t entry, std::string_view name)
{
    if (lists_)
        lists_->SetWatchItem(entry, name);
}

void IdeDebugger::ClearStepRefreshGuard()
{
    if (lists_)
        lists_->RefreshGuard().Clear();
}

void IdeDebugger::UpdateListsAfterStop()
{
    if (!lists_)
        return;
    const std::uint32_t pc = ProgramCounter();
    // auto_ is made and dropped together with lists_, so the check above covers both. The
    // automatic lists are rebuilt for the procedure at the program counter before the watch items
    // are resolved again.
    auto_->Build(auto_->ProcedureAt(pc), pc);
    lists_->ReresolveWatchItems();
}

void IdeDebugger::RefreshWatchLists()
{
    if (lists_)
        lists_->RefreshWatchLists();
}

} // namespace shell

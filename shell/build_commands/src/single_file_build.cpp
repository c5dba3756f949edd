// The single-file road: target, question, the assembly, the end of the build.
#include "build_commands/build_commands.h"

#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "binder/wave_host_table.h"
#include "paths/path_parts.h"
#include "platform/atomic_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace shell {

void BuildCommands::ChooseTargetFromActiveDocument()
{
    if (flags.luMode) {
        const std::string source = documents_.OpenLuSourceInAsm();
        project_.buildTarget = source.empty() ? std::string() : ChangeFileExt(source, ".ASM");
    } else {
        project_.buildTarget = documents_.SaveFocusedAsmDoc();
    }
}

void BuildCommands::StartAssembly(bool explicitBuild, bool keepTarget, bool beforeDebug)
{
    if (flags.running)
        return;
    state_.build.writeOutputs = true;
    if (!project_.projectOpen) {
        if ((explicitBuild && !keepTarget) || (!explicitBuild && project_.buildTarget.empty()))
            ChooseTargetFromActiveDocument();
        else if (explicitBuild && keepTarget && project_.buildTarget.empty())
            project_.buildTarget = documents_.SaveFocusedAsmDoc();
        frame_.UpdateMainTitle();
        if (project_.buildTarget.empty()) {
            frame_.RefreshWorkspaceTree();
            flags.buildOk = false;
            return;
        }
    }
    if (CheckBuildCurrent(explicitBuild) == 1)
        return;
    flags.running = true;
    storedExplicit_ = explicitBuild;
    storedBeforeDebug_ = beforeDebug;
    RunBuildBody();
}

void BuildCommands::RunBuildBody()
{
    // The worker takes a copy: the GUI may change the project meanwhile.
    const std::string target = project_.projectOpen ? project_.firstFile : project_.buildTarget;
    const auto build = [this, &target] {
        // A build killed while it wrote left its temporaries beside the targets.
        platform::RemoveAbandonedTemporaries(std::filesystem::path(target).parent_path());
        return BuildFile(target);
    };
    if (project_.projectOpen)
        flags.buildOk = RunBuild(build);
    else
        RepeatWhileRequested([this, &build] { return RunBuild(build); });
    flags.running = false;
    OnBuildFinished(storedExplicit_, storedBeforeDebug_);
}

void BuildCommands::RepeatWhileRequested(const std::function<bool()>& build)
{
    // The output step reads the word; bit 0 would ask for one more run.
    uint32_t& word = state_.build.outputRequest.buildControl;
    word = 0;
    flags.buildOk = build();
    while (flags.buildOk && (word & 1) != 0) {
        word = (((word >> 5) + 1) * 32) | 4;
        flags.buildOk = build();
    }
    word = 0;
}

void BuildCommands::OnBuildFinished(bool /*explicitBuild*/, bool beforeDebug)
{
    flags.buildRan = true;
    if ((!flags.buildOk || !beforeDebug) && debugger_.InDebugLayout())
        LeaveDebugMode();
    // An edit or a save while the build ran is not in what it built: it
    // stays counted, so that the next build (or debug start) takes it.
    const int changedMeanwhile = counters_.buildChangeCount - countedAtBuild_.buildChangeCount;
    const int savedMeanwhile = counters_.savedUnmodifiedCount - countedAtBuild_.savedUnmodifiedCount;
    // What the build wrote into an open source (a Lu script's .ASM) is what
    // it assembled: reloading it first keeps it from counting as a change.
    documents_.ReloadChangedDocuments();
    if (flags.buildOk) {
        counters_.buildChangeCount = std::max(changedMeanwhile, 0);
        counters_.savedUnmodifiedCount = std::max(savedMeanwhile, 0);
        counters_.sourcesSavedFlag = counters_.sourcesSavedFlag && counters_.buildChangeCount != 0;
    }
    breakpoints_.UpdateBreakpointFiles(flags.buildOk);
    documents_.InvalidateAllViews();
    if (!flags.buildOk || flags.luErrors) {
        // A run without windows, or a build the user stopped, has no
        // messages to lead to.
        if (flags.hiddenMode || state_.build.outputsBlocked)
            return;
        if (!flags.buildOk)
            frame_.ShowFirstBuildMessage();
        frame_.SetAssemblyView();
        if (AudioConversionFailed()) {
            const std::string errorLog = ReplaceFileName(project_.buildTarget, assembler::kErrorExtraLog);
            documents_.CloseDocumentsWithPath(errorLog);
            documents_.OpenDocument(errorLog);
        }
    }
    documents_.UpdateFileIndexes();
    frame_.UpdateWorkspaceAfterBuild(flags.buildOk);
    frame_.BuildEndShown();
}

void BuildCommands::AssembleWithChecksumPass(bool keepTarget)
{
    state_.checksum.firstRun = true;
    StartAssembly(true, keepTarget, false);
    // The checksum test mode takes a second run; a failed first run would
    // only list its errors again.
    if (flags.buildOk && state_.checksum.requested) {
        state_.checksum.firstRun = false;
        StartAssembly(true, keepTarget, false);
        state_.build.writeOutputs = false;
    }
}

void BuildCommands::AssembleAndSetProject()
{
    std::string& pending = state_.build.reassemblyName;
    pending.clear();
    AssembleWithChecksumPass(false);
    // A chain of .REASSEMBLY files ends at a file already built, so that a
    // file naming itself (or an earlier one) cannot loop for ever.
    std::set<std::string> built{platform::PathKeyNoCase(project_.buildTarget)};
    while (flags.buildOk && !pending.empty()) {
        const std::string next = platform::ResolveUserPath(pending).string();
        pending.clear();
        if (!built.insert(platform::PathKeyNoCase(next)).second)
            break;
        project_.buildTarget = next;
        StartAssembly(true, true, false);
    }
}

bool BuildCommands::BuildBeforeDebug()
{
    if (debugger_.Busy())
        return false;
    if (project_.projectOpen)
        return BuildProjectModules(false, false, true);
    state_.build.writeOutputs = false;
    StartAssembly(false, false, true);
    return !flags.cancelled && flags.buildOk;
}

} // namespace shell

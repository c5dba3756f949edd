/*
 * Turns the shell's build and project commands into builds that run on the runner's worker.
 * OnCommand picks the road, and RunBuild runs the build it is handed. On the worker, BuildFile
 * leaves the image's name in workerBin_, and RunBuild moves it to flags.lastBin once the worker
 * has ended, so the flags are not written from two threads. Commands are disabled while
 * flags.running is set.
 */
#include "build_commands/build_commands.h"

#include "project_build_steps.h"
#include "project_steps.h"

#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "commands/command_ids.h"
#include "paths/path_parts.h"

namespace shell {
namespace {

// The hosts of a run that has no editor, debugger or frame.
template <typename Host> Host& OrDefault(Host* host)
{
    // One default host per type, shared by every BuildCommands and alive until the program ends,
    // so the references bound to it stay valid.
    static Host none;
    return host ? *host : none;
}

} // namespace

// ProjectSteps gets *this before construction is done; that holds because its constructor only
// keeps the reference.
BuildCommands::BuildCommands(assembler::AsmState& state, ProjectLists& project, BuildHosts hosts)
    : state_(state), project_(project), documents_(OrDefault(hosts.documents)), debugger_(OrDefault(hosts.debugger)),
      breakpoints_(OrDefault(hosts.breakpoints)), frame_(OrDefault(hosts.frame)), prompts_(OrDefault(hosts.prompts)), lu_(OrDefault(hosts.lu)),
      runner_(OrDefault(hosts.runner)),
      projectSteps_(std::make_unique<ProjectSteps>(*this)), counters_(hosts.counters ? *hosts.counters : ownCounters_)
{
    // The project build's link belongs to every run that builds projects.
    WireProjectBuildSteps(state_, project_);
}

BuildCommands::~BuildCommands() = default;

bool BuildCommands::BuildFile(const std::string& path)
{
    const bool ok = assembler::BuildProject(state_, path);
    // A failed build, or one that writes no outputs, leaves workerBin_ empty, and RunBuild then
    // keeps flags.lastBin as it is.
    if (ok && state_.build.writeOutputs)
        workerBin_ = assembler::GetBinFileName(state_).string();
    return ok;
}

void BuildCommands::ClearBuildState(bool allResults)
{
    flags.buildOk = false;
    if (allResults) {
        flags.buildRan = false;
        flags.lastBin.clear();
    }
}

bool BuildCommands::RunBuild(const std::function<bool()>& build)
{
    bool ok = false;
    workerBin_.clear();
    // A stop of this build is said in the Build pane.
    state_.build.startedByBuildCommand = true;
    runner_.Run([&] { ok = build(); });
    state_.build.startedByBuildCommand = false;
    // The worker has ended: what it wrote may reach the flags now.
    if (!workerBin_.empty())
        flags.lastBin = std::move(workerBin_);
    return ok;
}

std::string BuildCommands::GetActiveBinPath()
{
    // The focused document wins over the project: with A.ASM in front and B.PRJ as target the
    // answer is A.BIN, whether or not that file exists.
    const std::optional<std::string> focused = documents_.FocusedDocumentPath();
    if (focused && !focused->empty())
        return ChangeFileExt(*focused, ".BIN");
    if (!project_.buildTarget.empty())
        return ChangeFileExt(project_.buildTarget, ".BIN");
    return flags.lastBin;
}

void BuildCommands::SaveProjectDebugState() { projectSteps_->SaveProjectDebugState(); }

void BuildCommands::LoadProjectDebugState() { projectSteps_->LoadProjectDebugState(); }

bool BuildCommands::OnCommand(int id)
{
    switch (id) {
    case ID_ASSEMBLY:
    case ID_REASSEMBLY_ALL_SET_PROJ:
        StartAssembly(true, false, false);
        return true;
    case ID_ASSEMBLY_SET_PROJ:
        AssembleAndSetProject();
        return true;
    case ID_BUILD:
        if (project_.projectOpen)
            BuildProjectModules(false, true, false);
        else
            AssembleAndSetProject();
        return true;
    case ID_TOOL_BUILD:
        BuildProjectModules(false, true, false);
        return true;
    case ID_REBUILD_ALL:
        BuildProjectModules(true, true, false);
        return true;
    case ID_OPEN_PROJECT:
        OpenProjectCommand();
        return true;
    case ID_NEW_PROJECT:
        NewProject();
        return true;
    case ID_CLOSE_PROJECT:
        CloseProject();
        return true;
    default:
        // Tells the caller that the id is not a build command and is still unhandled.
        return false;
    }
}

bool BuildCommands::IsCommandEnabled(int id)
{
    if (flags.running)
        return false;
    if (id == ID_REBUILD_ALL || id == ID_CLOSE_PROJECT)
        return project_.projectOpen && !debugger_.Busy();
    return true;
}

} // namespace shell

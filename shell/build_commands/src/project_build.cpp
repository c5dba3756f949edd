// The project build: each LINK source assembled into
// <source folder>/OBJ/<name>.LIB when it is out of date, then the link; for
// the .LST command, with one module assembled again and listed.
#include "build_commands/build_commands.h"

#include "link_list_check.h"

#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/message_log.h"
#include "assembler/module_files.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "platform/atomic_file.h"
#include "platform/file_status.h"
#include "platform/no_case.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace shell {
namespace {

// A module proves itself current when its file is whole (its checksum
// holds), it was made for its place in the LINK list, its source and every
// source it lists are older than it (than the moment its assembly began to
// read them, whose time its file bears) and, in an absolute build, it begins
// where the module before it now ends; the next module then begins where it
// ends. The file is read first: the times then need no more questions of
// the file system.
bool ModuleIsCurrent(assembler::AsmState& state, const std::string& source, const std::filesystem::path& module)
{
    const assembler::CheckedObjHeader checked = assembler::ReadCheckedObjHeader(state, module);
    const assembler::ObjHeaderView& header = checked.header;
    if (checked.fault != assembler::ModuleFileFault::kNone || header.firstModule != state.link.firstModule
        || IsOutOfDate(source, module.string()))
        return false;
    for (const std::string& listed : header.sourceFiles)
        if (IsOutOfDate(listed, module.string()))
            return false;
    if (state.link.optimization != 0)
        return true;
    if (!assembler::BeginsWhereModuleBeforeEnded(header.startCounters, assembler::CurrentModuleCounters(state)))
        return false;
    assembler::LoadModuleCounters(state, header.endCounters);
    return true;
}

// The folder part of a file's name, with its trailing separator.
std::string_view FolderOf(std::string_view file) { return file.substr(0, file.size() - GetFileNamePart(file).size()); }

// A build killed while it wrote left its temporaries beside the modules'
// sources (their reports and listings), in their OBJ folders and beside
// the image. Each folder is swept once, however many modules share it.
void RemoveAbandonedProjectTemporaries(const std::vector<std::string>& sources, std::string_view projectFile)
{
    std::unordered_set<std::string_view> sourceFolders;
    for (const std::string& source : sources) {
        const std::string_view folder = FolderOf(source);
        if (!sourceFolders.insert(folder).second)
            continue;
        platform::RemoveAbandonedTemporaries(std::filesystem::path(folder));
        platform::RemoveAbandonedTemporaries(assembler::ModuleFilePath(source).parent_path());
    }
    if (!sourceFolders.contains(FolderOf(projectFile)))
        platform::RemoveAbandonedTemporaries(std::filesystem::path(FolderOf(projectFile)));
}

} // namespace

bool BuildCommands::BuildProjectModules(bool rebuildAll, bool explicitBuild, bool beforeDebug, std::string_view onlyFile)
{
    if (flags.running)
        return false;
    frame_.TakeOverWorkspaceTree(project_);
    if (project_.link.empty()) {
        AppMessageBox(kNoSourceFiles);
        return false;
    }
    // A list no link could join is refused before any module is assembled.
    if (const std::optional<std::string> refusal = RefuseLinkList(project_.link)) {
        AppMessageBox(*refusal, platform::kMsgIconQuestion);
        flags.buildOk = false;
        return false;
    }
    if (CheckBuildCurrent(explicitBuild) == 1)
        return !flags.cancelled && flags.buildOk;
    flags.running = true;
    storedRebuildAll_ = rebuildAll;
    storedExplicit_ = explicitBuild;
    storedBeforeDebug_ = beforeDebug;
    // The worker builds from copies: the GUI may edit the lists meanwhile.
    const std::string only(onlyFile);
    const std::vector<std::string> modules = project_.link;
    const std::string projectFile = project_.buildTarget;
    const int optimizationWord = optimization;
    const std::string listed = listedModule_;
    RepeatWhileRequested([&] {
        return RunBuild([&] { return AssembleProjectModules(modules, projectFile, only, optimizationWord, listed); });
    });
    flags.running = false;
    OnBuildFinished(true, storedBeforeDebug_);
    return flags.buildOk;
}

void BuildCommands::BuildListing()
{
    if (!project_.projectOpen || project_.link.empty()) {
        StartAssembly(true, true, false);
        return;
    }
    const std::string front = documents_.FocusedDocumentPath().value_or(std::string());
    const auto inFront = std::ranges::find_if(
        project_.link, [&front](const std::string& module) { return platform::PathEqualsNoCase(module, front); });
    listedModule_ = inFront != project_.link.end() ? *inFront : project_.link.front();
    BuildProjectModules(false, true, false);
    listedModule_.clear();
}

bool BuildCommands::AssembleProjectModules(const std::vector<std::string>& modules, const std::string& target,
                                           std::string_view onlyFile, int optimizationWord, std::string_view listed)
{
    assembler::LinkState& link = state_.link;
    link.optimization = static_cast<uint32_t>(optimizationWord);
    link.moduleBuild = true;
    link.behindFailedModule = false;
    bool ok = true;
    // Each file the build checks or reads is looked up once: the statuses
    // found are kept until the build ends.
    const platform::FileStatusCache statuses;
    const std::filesystem::path projectFile = target;
    // One build log for the whole project: the runs of the modules and the
    // link add no header or summary of their own.
    state_.outputBase = projectFile;
    assembler::BeginBuildLog(state_);
    state_.build.quiet = true;
    std::error_code ignored;
    std::filesystem::create_directory(projectFile.parent_path() / "OBJ", ignored);
    const std::string romImage = std::filesystem::path(projectFile).replace_extension(".BIN").string();
    RemoveAbandonedProjectTemporaries(modules, target);

    bool linkNeeded = false;
    for (size_t i = 0; i < modules.size(); ++i) {
        const std::string& source = modules[i];
        const std::filesystem::path module = assembler::ModuleFilePath(source);
        link.firstModule = i == 0;
        const bool listing = !listed.empty() && platform::PathEqualsNoCase(source, listed);
        // A module skipped here still tells where the one after it begins.
        const bool current = !storedRebuildAll_ && !listing && ModuleIsCurrent(state_, source, module);
        if (!onlyFile.empty() && !platform::PathEqualsNoCase(source, onlyFile))
            continue;
        if (!linkNeeded)
            linkNeeded = IsOutOfDate(module.string(), romImage);
        // Each module is named, whether it is assembled or current.
        assembler::PostAsmMessage(state_, {}, 0, source, assembler::kNote);
        if (current)
            continue;
        // A module is always written when it is assembled.
        state_.build.writeOutputs = true;
        state_.build.listingHeld = !listed.empty() && !listing;
        if (!assembler::BuildProject(state_, source)) {
            ok = false;
            // A stopped build goes no further, whatever the optimization;
            // nor does an absolute one whose assembly stopped, as one source
            // stops there. Else the modules behind are assembled where this
            // one ended, to report their errors and count their words.
            if (state_.build.outputsBlocked || (optimizationWord == 0 && state_.diag.stopFile))
                break;
            link.behindFailedModule = true;
        } else {
            linkNeeded = true;
        }
    }
    link.moduleBuild = false;
    link.firstModule = false;
    link.behindFailedModule = false;
    state_.build.listingHeld = !listed.empty();
    if (!onlyFile.empty()) {
        ok = false; // one module alone makes no image
    } else if (ok) {
        state_.build.writeOutputs = storedExplicit_ || linkNeeded;
        link.linkMode = true;
        link.projectFolder = projectFile.parent_path();
        ok = BuildFile(projectFile.string());
        link.linkMode = false;
    }
    state_.build.quiet = false;
    state_.build.listingHeld = false;
    state_.outputBase = projectFile;
    assembler::EndBuildLog(state_);
    return ok;
}

} // namespace shell

/*
 * Builds a project by assembling the LINK sources that are out of date and then linking them into
 * a .BIN beside the project file. A change counter, a changed flag and the last build's result
 * decide whether a build runs at all, and whether the user is asked first. Control passes from
 * BuildProjectModules through CheckBuildCurrent and AskBuildOutOfDate to AssembleProjectModules,
 * which drives the shared assembler state by switching its link flags around each BuildProject
 * call.
 */
#include "build/project_builder.h"

#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/module_files.h"
#include "paths/file_checks.h"
#include "platform/message_box.h"
#include "platform/no_case.h"

#include <filesystem>

namespace shell {
namespace {

// A module proves itself current when its header reads and no source it
// lists is newer than it.
bool ModuleIsCurrent(const assembler::AsmState& state, const std::filesystem::path& module)
{
    const auto header = assembler::ReadObjHeader(state, module);
    if (!header)
        return false;
    // Catches a newer listed file even when the LINK source itself, which the caller compares
    // separately, is older than the module.
    for (const std::string& source : header->sourceFiles)
        if (IsOutOfDate(source, module.string()))
            return false;
    return true;
}

} // namespace

void ProjectBuilder::NoteChange(bool breakpoint)
{
    ++changeCounter_;
    if (breakpoint)
        ++breakpointChanges_;
    changed_ = true;
}

BuildQuestionAnswer ProjectBuilder::AskBuildOutOfDate(bool ask)
{
    if (changeCounter_ == 0)
        return kNothingChanged;
    if (!ask) {
        documents_.SaveAllModified();
        changed_ = true;
        return kBuild;
    }
    // Changes the user already declined to build stay counted but are not asked about again until
    // NoteChange sets the flag.
    if (!changed_)
        return kNothingChanged;
    switch (platform::ShowMessage(kOutOfDateQuestion, "", platform::kMsgYesNoCancel | platform::kMsgIconQuestion)) {
    case platform::kAnswerYes:
        documents_.SaveAllModified();
        return kBuild;
    case platform::kAnswerNo:
        changed_ = false;
        // Declined breakpoint changes are forgotten, source changes stay owed: of 3 changes with 1
        // on a breakpoint, 2 remain, so a later call without the question still builds.
        changeCounter_ -= breakpointChanges_;
        breakpointChanges_ = 0;
        return kProceedWithoutBuild;
    default:
        return kCancelBuild;
    }
}

int ProjectBuilder::CheckBuildCurrent(bool explicitBuild)
{
    cancelled = false;
    const bool ask = buildOk && debugSessionActive && !explicitBuild;
    switch (AskBuildOutOfDate(ask)) {
    case kCancelBuild:
        cancelled = true;
        return 1;
    case kProceedWithoutBuild:
        return 1;
    case kBuild:
        buildOk = false;
        break;
    case kNothingChanged:
        break;
    }
    // Even with nothing changed, a failed or missing last build and an explicit request both lead
    // to an assembly.
    if (!buildOk || explicitBuild)
        return 0;
    return 1;
}

bool ProjectBuilder::BuildProjectModules(bool rebuildAll, bool explicitBuild, bool beforeDebug, std::string_view onlyFile)
{
    if (project_.link.empty()) {
        platform::ShowMessage(kNoSourceFiles, "", platform::kMsgOk);
        return false;
    }
    // A No answer still yields true, because the question is shown only while buildOk holds;
    // Cancel yields false.
    if (CheckBuildCurrent(explicitBuild) == 1)
        return !cancelled && buildOk;
    rebuildAll_ = rebuildAll;
    explicitBuild_ = explicitBuild;
    (void)beforeDebug; // the debug layout is the frame's, which is not here yet
    AssembleProjectModules(onlyFile);
    buildRan = true;
    // A failed build keeps the counts, so its changes still count as unbuilt.
    if (buildOk) {
        changeCounter_ = 0;
        breakpointChanges_ = 0;
        changed_ = false;
    }
    return buildOk;
}

void ProjectBuilder::AssembleProjectModules(std::string_view onlyFile)
{
    assembler::LinkState& link = state_.link;
    link.optimization = static_cast<uint32_t>(optimization);
    link.moduleBuild = true;
    buildOk = true;
    const std::filesystem::path projectFile = project_.buildTarget;
    std::error_code ignored;
    std::filesystem::create_directory(projectFile.parent_path() / "OBJ", ignored);
    const std::string romImage = std::filesystem::path(projectFile).replace_extension(".BIN").string();

    bool linkNeeded = false;
    for (size_t i = 0; i < project_.link.size(); ++i) {
        const std::string& source = project_.link[i];
        if (!onlyFile.empty() && !platform::EqualsNoCase(source, onlyFile))
            continue;
        const std::filesystem::path module = assembler::ModuleFilePath(source);
        // Checked before the module is assembled; once one module calls for a link, the rest need
        // no check.
        if (!linkNeeded)
            linkNeeded = IsOutOfDate(module.string(), romImage);
        link.firstModule = i == 0;
        const bool assemble = rebuildAll_ || IsOutOfDate(source, module.string()) || !ModuleIsCurrent(state_, module);
        if (!assemble)
            continue;
        state_.build.writeOutputs = true;
        if (!assembler::BuildProject(state_, source)) {
            buildOk = false;
            // Absolute modules stop at the first failure; otherwise the loop goes on, but buildOk
            // stays false and the link is skipped.
            if (optimization == 0)
                break;
        } else {
            linkNeeded = true;
        }
    }
    link.moduleBuild = false;
    link.firstModule = false;
    if (!onlyFile.empty()) {
        // No link ran, so the next CheckBuildCurrent must not take the project as built.
        buildOk = false;
    } else if (buildOk) {
        // The link pass runs even when every module was current, but then writes its outputs only
        // for an explicit build.
        state_.build.writeOutputs = explicitBuild_ || linkNeeded;
        link.linkMode = true;
        link.projectFolder = projectFile.parent_path();
        buildOk = assembler::BuildProject(state_, projectFile);
        link.linkMode = false;
    }
}

bool ProjectBuilder::BuildBeforeDebug()
{
    return BuildProjectModules(false, false, true);
}

} // namespace shell

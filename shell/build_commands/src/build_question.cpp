// Whether a build is to run: the out-of-date question and the change count
// behind it.
#include "build_commands/build_commands.h"

#include "assembler/asm_state.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/no_case.h"
#include "platform/paths.h"

namespace shell {

void BuildCommands::NoteChange(bool breakpoint)
{
    ++counters_.buildChangeCount;
    if (breakpoint)
        ++counters_.savedUnmodifiedCount;
    counters_.sourcesSavedFlag = true;
}

void BuildCommands::SaveAllForBuild()
{
    documents_.ForEachDocument([this](const OpenDocuments::Document& document) {
        if (document.modified && !document.path.empty())
            documents_.SaveDocumentWithBackup(document.path);
    });
}

bool BuildCommands::LuScriptNewerThanAsm() const
{
    if (!flags.luMode || project_.projectOpen || project_.buildTarget.empty())
        return false;
    const std::optional<std::filesystem::file_time_type> script =
        platform::FileModifiedTime(platform::ResolveUserPath(ChangeFileExt(project_.buildTarget, ".LU")));
    const std::optional<std::filesystem::file_time_type> generated =
        platform::FileModifiedTime(platform::ResolveUserPath(project_.buildTarget));
    return script && (!generated || *generated < *script);
}

BuildQuestionAnswer BuildCommands::AskBuildOutOfDate(bool ask)
{
    // A script never built (or changed outside the program) counts no
    // edit, yet its .ASM must be translated before it can be assembled.
    if (counters_.buildChangeCount == 0 && !LuScriptNewerThanAsm())
        return kNothingChanged;
    if (!ask) {
        SaveAllForBuild();
        if (flags.luMode && !luTranslated_ && !TranslateLuForBuild())
            flags.luTranslationFailed = true;
        counters_.sourcesSavedFlag = true;
        return kBuild;
    }
    if (!counters_.sourcesSavedFlag)
        return kNothingChanged;
    switch (AppMessageBox(kOutOfDateQuestion, platform::kMsgYesNoCancel | platform::kMsgIconQuestion)) {
    case platform::kAnswerYes:
        SaveAllForBuild();
        if (flags.luMode && !luTranslated_ && !TranslateLuForBuild()) {
            LeaveDebugMode();
            flags.luTranslationFailed = true;
        }
        return kBuild;
    case platform::kAnswerNo:
        counters_.sourcesSavedFlag = false;
        counters_.buildChangeCount -= counters_.savedUnmodifiedCount;
        counters_.savedUnmodifiedCount = 0;
        return kProceedWithoutBuild;
    default:
        return kCancelBuild;
    }
}

int BuildCommands::CheckBuildCurrent(bool explicitBuild)
{
    state_.build.outputsBlocked = false;
    flags.cancelled = false;
    flags.questionDone = false;
    const bool ask = flags.buildOk && debugger_.SessionActive() && !explicitBuild;
    switch (AskBuildOutOfDate(ask)) {
    case kCancelBuild:
        flags.cancelled = true;
        flags.questionDone = true;
        return 1;
    case kProceedWithoutBuild:
        flags.questionDone = true;
        return 1;
    case kBuild:
        flags.buildOk = false;
        break;
    case kNothingChanged:
        break;
    }
    if (flags.luTranslationFailed) {
        flags.luTranslationFailed = false;
        return 1;
    }
    // A session on a focused Lu script's image starts from a fresh build of
    // the script; once its image is loaded, only a change rebuilds it, or
    // every run command from the script's window would restart the session.
    const std::optional<std::string> focused = documents_.FocusedDocumentPath();
    if (!debugger_.SessionActive() && !flags.lastBin.empty() && focused && HasExtension(*focused, {".LU"})
        && platform::PathEqualsNoCase(ChangeFileExt(*focused, ".BIN"), flags.lastBin))
        flags.buildOk = false;
    flags.questionDone = true;
    if (!flags.buildOk || explicitBuild) {
        flags.lastBin.clear();
        debugger_.ResetDebugSessionFlags();
        countedAtBuild_ = counters_;
        return 0;
    }
    debugger_.EndSessionUnlessAtCode();
    return 1;
}

void BuildCommands::LeaveDebugMode()
{
    debugger_.RestorePatchedCode();
    debugger_.ResetDebugSessionFlags();
    debugger_.SetRunState(0);
    debugger_.LeaveDebugLayout();
}

void BuildCommands::MarkBuildOutOfDate()
{
    LeaveDebugMode();
    counters_.sourcesSavedFlag = true;
    ++counters_.buildChangeCount;
    flags.buildRan = false;
    flags.buildOk = false;
}

} // namespace shell

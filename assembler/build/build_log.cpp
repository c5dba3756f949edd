// The build log in the Build pane: a header before the assembly, the size
// summary and the counts after it.
#include "assembler/build_driver.h"

#include "assembler/asm_state.h"
#include "assembler/message_log.h"

#include <algorithm>
#include <system_error>

namespace assembler {

namespace {

void PostSizeSummary(AsmState& state)
{
    // Sizes are those of a chip: a build that never reached its CHIP (a main
    // file that is not there, a source without one) has none to give, and
    // lines of 0 for "Undef Chip" would read like a result.
    if (state.chip.chipDefined == 0)
        return;
    const CodeImageState& code = state.code;
    const std::string& chip = code.chipName;
    const long long codeSize = code.codeSize;
    const long long romSize = code.romSize;
    const long long programTop = code.programTop;
    const long long romTop = code.romTop;
    if (code.sizeExceeded) {
        if (romSize >= romTop) {
            AsmSummaryPrintf(state, "Maximum Program Rom Size of %s : %d", {chip, codeSize});
            AsmSummaryPrintf(state, "Exceed Maximum Program Rom Size : %d", {programTop - codeSize});
        } else {
            AsmSummaryPrintf(state, "Maximum Rom Size of %s : %d", {chip, romSize});
            AsmSummaryPrintf(state, "Exceed Maximum Rom Size : %d", {romTop - romSize});
        }
        return;
    }
    AsmSummaryPrintf(state, "Maximum Rom Size of %s : %d", {chip, romSize});
    AsmSummaryPrintf(state, "Remaining Free-Rom Size : %d", {romSize - romTop});
    AsmSummaryPrintf(state, "Maximum Program Size : %d", {codeSize});
    AsmSummaryPrintf(state, "Used Program Size : %d", {programTop});
    AsmSummaryPrintf(state, "Remaining Program Size : %d", {std::min(romSize - romTop, codeSize - programTop)});
    AsmSummaryPrintf(state, "Used Audio & data size : %d", {romTop - programTop});
    AsmSummaryPrintf(state, "Remaining Audio Size : %d", {romSize - romTop});
}

} // namespace

void BeginBuildLog(AsmState& state)
{
    MessageLogState& log = state.log;
    log.messageCount = 0;
    log.warningCount = 0;
    log.errorCount = 0;
    log.suppressionPosted = false;
    if (state.host.messages)
        state.host.messages->ClearBuildOutput();
    const std::string path = state.outputBase.string();
    PostAsmMessage(state, {}, 0, "-------------------------" + path + "-------------------------", kNote);
    PostAsmMessage(state, {}, 0, "Compile ...", kNote);
    if (state.host.progress)
        state.host.progress->ShowProgress();
    state.code.sizeExceeded = false;
    state.listing.overflowReported = false;
    std::error_code ec;
    std::filesystem::remove(state.outputBase.parent_path() / kErrorExtraLog, ec);
}

void EndBuildLog(AsmState& state)
{
    const std::string path = state.outputBase.string();
    std::vector<std::string>& pending = state.build.pendingWarnings;
    for (const std::string& text : pending)
        PostAsmMessage(state, path, 0, text, kWarning);
    pending.clear();
    const MessageLogState& log = state.log;
    // A build the user stopped has no sizes or counts to give: its last line
    // says that it was stopped.
    const bool stopped = state.build.outputsBlocked;
    if (!stopped) {
        PostSizeSummary(state);
        // Every warning the build posted counts, as in the progress window:
        // the assembler's own (the wave encoder's note) and the pending ones.
        if (state.build.fileOnCommandLine && log.errorCount == 0)
            AsmSummaryPrintf(state, "%s - %d warning(s)", {path, log.warningCount});
        else
            AsmSummaryPrintf(state, "%s - %d error(s), %d warning(s)", {path, log.errorCount, log.warningCount});
    }
    state.build.errorsOrWarnings = log.errorCount != 0 || log.warningCount != 0;
    // The counts stay on view when there is something to read; else the
    // dialog goes.
    if (AsmBuildProgress* progress = state.host.progress) {
        if (state.build.errorsOrWarnings && !stopped)
            progress->SetProgressCounts(log.errorCount, log.warningCount);
        else
            progress->HideProgress();
    }
    if (state.host.messages)
        state.host.messages->MarkBuildMessages();
    state.currentPosition.Clear();
}

} // namespace assembler

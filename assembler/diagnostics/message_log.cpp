#include "assembler/message_log.h"

#include "assembler/asm_state.h"
#include "assembler/rom_outputs.h"

namespace assembler {

namespace {

void CountMessage(MessageLogState& log, MessageKind kind)
{
    if (kind == kWarning)
        ++log.warningCount;
    else if (kind == kError)
        ++log.errorCount;
}

// Answers whether the cap still lets a message through; posts the one
// suppression line when it first does not. The cap is a budget of errors
// and warnings: notes (the build log's own lines, the module names of a
// project, echoed texts) never spend it, so a project of many modules still
// shows the errors that end its build.
bool UnderCap(AsmState& state, MessageKind kind)
{
    if (kind == kNote)
        return true;
    MessageLogState& log = state.log;
    if (log.messageCount < kMessageCap) {
        ++log.messageCount;
        return true;
    }
    if (!log.suppressionPosted) {
        log.suppressionPosted = true;
        if (state.host.messages)
            state.host.messages->PostPlain(kMessagesSuppressedText);
    }
    return false;
}

} // namespace

bool PostAsmMessage(AsmState& state, std::string_view path, uint32_t line, std::string_view text,
                    MessageKind kind)
{
    CountMessage(state.log, kind);
    if (!UnderCap(state, kind))
        return false;
    if (state.host.messages)
        state.host.messages->PostLocated(path, line, text, kind);
    return true;
}

bool AddBuildPaneMessage(AsmState& state, std::string_view text, MessageKind kind)
{
    CountMessage(state.log, kind);
    if (!UnderCap(state, kind))
        return false;
    if (state.host.messages)
        state.host.messages->PostNumbered(text);
    return true;
}

void AppendErrorLog(AsmState& state, std::string_view text)
{
    if (state.log.errorLog)
        state.log.errorLog->Append(text);
}

void AsmPrintf(AsmState& state, std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string text = FormatText(format, args);
    PostAsmMessage(state, {}, 0, text, kNote);
    AppendErrorLog(state, text + "\n");
}

void AsmSummaryPrintf(AsmState& state, std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string text = FormatText(format, args);
    if (state.host.messages)
        state.host.messages->PostLocated({}, 0, text, kNote);
    AppendErrorLog(state, text + "\n");
}

void AsmErrorPrintf(AsmState& state, std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string text = FormatText(format, args);
    PostAsmMessage(state, {}, 0, text, kError);
    AppendErrorLog(state, text + "\n");
    state.code.assemblyOk = false;
}

void OpenErrorLog(AsmState& state, const std::filesystem::path& outputBase)
{
    std::filesystem::path path = outputBase;
    path.replace_extension(".ERR");
    state.log.errorLog.reset(); // a log left open by an earlier pass is dropped, not half-written
    bool wanted = state.host.settings && state.host.settings->ErrorLogWanted();
    state.log.errorLog = std::make_unique<ErrorLogFile>(path, wanted);
}

bool CloseErrorLog(AsmState& state, bool lastPass)
{
    if (!state.log.errorLog)
        return true;
    if (lastPass && state.code.assemblyOk)
        state.log.errorLog->Append("\nSuccess");
    const std::unique_ptr<ErrorLogFile> log = std::move(state.log.errorLog);
    if (!log->IsOpen() || log->Close())
        return true;
    AsmErrorPrintf(state, kOpenOutputFailedText, {log->Path().string()});
    return false;
}

} // namespace assembler

// CCompiler::Compile: the order of the phases and the points at which a
// compile with errors stops.
#include "checks/command_state.h"
#include "checks/init_path_check.h"
#include "checks/key_checks.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "compiler/dbg_path.h"
#include "compiler/generator_choice.h"
#include "compiler/model_settings.h"
#include "output/text_output.h"
#include "pathcode/debug_info.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "sections/ir_states_section.h"
#include "triggers/input_state_check.h"

#include <system_error>
#include <thread>

namespace lubrik {

// An output that cannot be written is an error of the compile, so that no
// caller takes a missing or stale file for a result.
void CCompiler::ReportOutputFailure(const CrLfFileOutput& output, const std::string& path)
{
    ReportError(0, "error: Failed to write file: \"" + path + "\" (" + output.Failure() + ").");
}

// Nor is an old .LOG left to say how an earlier compile went.
void CCompiler::ReportLogFailure(const CrLfFileOutput& log)
{
    ReportOutputFailure(log, logPath_);
    platform::RemoveStaleOutput(platform::ResolveUserPath(logPath_));
}

int CCompiler::WriteReport(CrLfFileOutput& log, int result)
{
    if (!log.IsOpen())
        return result; // reported when it failed to open
    log.Write(ErrorReport());
    return CloseReport(log, result);
}

int CCompiler::CloseReport(CrLfFileOutput& log, int result)
{
    if (!log.Close()) {
        ReportLogFailure(log);
        ++result;
    }
    return result;
}

int CCompiler::Compile(std::string_view sourceText, const std::string& asmPath, const std::string& logPath,
                       const std::string& deviceIniName)
{
    CompileContext& context = Context();
    context.currentCompiler = this;
    ResetCompileContext();
    asmPath_ = asmPath;
    logPath_ = logPath;
    context.asmPathText = asmPath;
    Reset();
    ResetCommandState();

    deviceIniName_ = deviceIniName;
    context.deviceIniPath = platform::ResolveUserPath(deviceIniName, programFolder_).string();
    LoadDeviceTable();

    CrLfFileOutput log(platform::ResolveUserPath(logPath));
    if (!log.IsOpen())
        ReportLogFailure(log);
    ReadAndSplitSections(sourceText);
    // The sections keep what they need of the lines; the rest of the compile
    // should not carry a second copy of the script.
    FreeSourceLines();
    if (errorCount_ != 0)
        return WriteReport(log, errorCount_);

    context.backgroundCommandCount = 0;
    const bool voiceFamily = IsVoiceFamily(cpuType_);
    if (voiceFamily)
        PrepareVoiceFamilyModel();
    if (generatorFactory_)
        generator_ = generatorFactory_(*this, lumoCode_, deviceName_);
    context.generatorInterface = generator_.get();

    if (voiceFamily) {
        if (!RunVoiceFamilyChecks())
            return WriteReport(log, GetErrorCount());
    } else {
        if (!ApplyModelSettings(lumoCode_, context.irMode, context.model)) {
            ReportError(0, "error LU0001: configuration error - unknown \"LUMO_CODE\" defined in ini file.");
            // The .LOG names the reason too, for callers that take no error callback.
            return WriteReport(log, 1);
        }

        CheckKeySettings();
        CheckRandomSettings(randomSettings_);
        context.savedRandomSettings = randomSettings_;
        CheckIrStates();
        if (!errors_.empty())
            return WriteReport(log, GetErrorCount());

        CollectLocateLabels();
        CheckInputStates();
        TranslatePathCommands();
        CheckOutputStates();
        CheckMacroStates();
        CheckDacCommand();
        CheckInitPath();
        if (!errors_.empty())
            return WriteReport(log, GetErrorCount());
    }

    const std::string dbgPath = MakeDbgPath(asmPath, ".DBG");
    // The .ASM's writers number its lines; nobody asks the .DBG's or the .LOG's.
    CrLfFileOutput asmOutput(platform::ResolveUserPath(asmPath), TextOutput::LineEndCount::kKept);
    CrLfFileOutput dbgOutput(platform::ResolveUserPath(dbgPath), TextOutput::LineEndCount::kNotKept,
                             CrLfFileOutput::LineEndForm::kCrLf);
    if (!asmOutput.IsOpen() || !dbgOutput.IsOpen()) {
        // Neither file is replaced: the two describe one program.
        if (!asmOutput.IsOpen())
            ReportOutputFailure(asmOutput, asmPath);
        if (!dbgOutput.IsOpen())
            ReportOutputFailure(dbgOutput, dbgPath);
        return WriteReport(log, GetErrorCount());
    }
    context.asmStream = &asmOutput;
    context.dbgStream = &dbgOutput;

    if (generator_) {
        generator_->SetOutput(asmOutput, programFolder_);
        generator_->SetTestModeFile(testModeFile_);
        generator_->SetDeviceIniPath(context.deviceIniPath);
        generator_->Generate();
    }
    // The .ASM goes to disk and replaces the old one while the .DBG is
    // written; the .DBG, kept only beside it, waits for its result.
    asmOutput.FinishAndReplace();
    // The .LOG goes to disk, its sync included, on a thread of its own while
    // the .DBG is made (on this one when no thread can be made): its text
    // changes only when a file fails, and is then written anew.
    const int errors = GetErrorCount();
    std::thread logFinishing;
    if (log.IsOpen()) {
        log.Write(ErrorReport());
        try {
            logFinishing = std::thread([&log] { log.Finish(); });
        } catch (const std::system_error&) {
            log.Finish();
        }
    }
    WriteDebugInfo();
    dbgOutput.Finish();
    if (letListsGo_)
        ReleaseLists();

    context.asmStream = nullptr;
    context.dbgStream = nullptr;
    // A .DBG is kept only beside the .ASM it describes.
    if (!asmOutput.Close())
        ReportOutputFailure(asmOutput, asmPath);
    else if (!dbgOutput.Close())
        ReportOutputFailure(dbgOutput, dbgPath);
    if (logFinishing.joinable())
        logFinishing.join();
    if (!log.IsOpen())
        return GetErrorCount(); // reported when it failed to open
    if (GetErrorCount() == errors)
        return CloseReport(log, errors);
    CrLfFileOutput report(platform::ResolveUserPath(logPath));
    if (!report.IsOpen())
        ReportLogFailure(report);
    return WriteReport(report, GetErrorCount());
}

} // namespace lubrik

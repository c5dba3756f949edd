// The program entry. For now it serves the unattended runs that end by
// themselves: the silent assembly ("ambrel FILE.ASM -a") and the Lu
// translation ("ambrel FILE.LU -e"). Whatever escapes a run ends it with a
// message on standard error and exit status 1, never an abort.
#include "command_line.h"
#include "crash_reporting.h"
#include "silent_assembly.h"

#include "crash_report/run_report_sender.h"
#include "lu_build/lu_build.h"
#include "platform/message_box.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <new>

namespace {

constexpr const char* kUsage =
    "usage: ambrel FILE.ASM -a\n"
    "       ambrel FILE.LU -e\n"
    "  -a  assemble FILE.ASM without a window; writes the outputs and FILE.ERR\n"
    "  -e  translate FILE.LU without a window; writes FILE.ASM, FILE.LOG and FILE.DBG\n"
    "  -h, --help  show this text\n";

int Run(const std::vector<std::string>& args)
{
    const shell::CommandLine line = shell::ParseCommandLine(args);
    if (line.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    for (const std::string& unknown : line.unknownSwitches)
        std::fprintf(stderr, "ambrel: unknown switch %s\n", unknown.c_str());
    const bool unattended = line.mode == shell::RunMode::SilentAssembly || line.mode == shell::RunMode::LuTranslation;
    if (unattended && line.file && line.unknownSwitches.empty()) {
        // No window: message boxes go to standard error with their default answer.
        platform::SetMessagePresenter(std::make_unique<platform::StandardErrorPresenter>());
        return line.mode == shell::RunMode::SilentAssembly ? shell::RunSilentAssembly(*line.file)
                                                           : shell::RunLuTranslation(*line.file);
    }
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (crash_report::IsReportSenderCommand(argc, argv))
        return crash_report::RunReportSender(argc, argv);
    shell::InstallProgramCrashReporter();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        std::fputs("ambrel: not enough memory\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ambrel: %s\n", error.what());
    } catch (...) {
        std::fputs("ambrel: stopped by an unexpected error\n", stderr);
    }
    return 1;
}

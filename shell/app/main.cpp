// The program entry. For now it serves the unattended runs that end by
// themselves: the silent assembly ("ambrel FILE.ASM -a") and the Lu
// translation ("ambrel FILE.LU -e"); any other command line gets the usage.
#include "command_line.h"
#include "crash_reporting.h"
#include "silent_assembly.h"

#include "crash_report/run_report_sender.h"
#include "lu_build/lu_build.h"
#include "platform/message_box.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (crash_report::IsReportSenderCommand(argc, argv))
        return crash_report::RunReportSender(argc, argv);
    shell::InstallProgramCrashReporter();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const shell::CommandLine line = shell::ParseCommandLine(args);
    const bool unattended = line.mode == shell::RunMode::SilentAssembly || line.mode == shell::RunMode::LuTranslation;
    if (unattended && line.file) {
        // No window: message boxes go to standard error with their default answer.
        platform::SetMessagePresenter(std::make_unique<platform::StandardErrorPresenter>());
        return line.mode == shell::RunMode::SilentAssembly ? shell::RunSilentAssembly(*line.file)
                                                           : shell::RunLuTranslation(*line.file);
    }
    std::fputs("usage: ambrel FILE.ASM -a\n"
               "       ambrel FILE.LU -e\n"
               "  -a  assemble FILE.ASM without a window; writes the outputs and FILE.ERR\n"
               "  -e  translate FILE.LU without a window; writes FILE.ASM, FILE.LOG and FILE.DBG\n",
               stderr);
    return 2;
}

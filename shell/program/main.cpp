// The program entry. The silent assembly ("ambrel FILE.ASM -a") and the Lu
// translation ("ambrel FILE.LU -e") run without a window; every other
// command line starts the windowed program. Whatever escapes a run ends it
// with a message on standard error and exit status 1, never an abort.
#include "crash_reporting.h"

#include "app/command_line.h"
#include "app/silent_assembly.h"
#include "crash_report/run_report_sender.h"
#include "ide/app/ide_app.h"
#include "ide/app/run_ide.h"
#include "ide_dormant/error_view_window.h"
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
    "       ambrel [FILE] [-asmautorun | -luautorun]\n"
    "       ambrel FILE.ASM -d | -r | -CheckSumVerification\n"
    "       ambrel LIST -asmautotest\n"
    "  -a  assemble FILE.ASM without a window; writes the outputs and FILE.ERR\n"
    "  -e  translate FILE.LU without a window; writes FILE.ASM, FILE.LOG and FILE.DBG\n"
    "  (no switch)  open the main window, with FILE when one is named\n"
    "  -asmautorun  open the main window and assemble FILE\n"
    "  -d  assemble FILE.ASM and keep running without a window until SIGTERM or SIGINT\n"
    "  -r  open the main window, assemble FILE.ASM and run it in the debugger\n"
    "  -CheckSumVerification  assemble FILE.ASM without a window, then end\n"
    "  -asmautotest  assemble every file that LIST names, one a line, without a window, then end\n"
    "  -h, --help  show this text\n";

int Run(int& argc, char** argv)
{
    const shell::CommandLine line = shell::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!line.unknownSwitches.empty()) {
        for (const std::string& unknown : line.unknownSwitches)
            std::fprintf(stderr, "ambrel: unknown switch %s\n", unknown.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (line.mode == shell::RunMode::SilentAssembly || line.mode == shell::RunMode::LuTranslation) {
        // No window: message boxes go to standard error with their default answer.
        platform::SetMessagePresenter(std::make_unique<platform::StandardErrorPresenter>());
        return line.mode == shell::RunMode::SilentAssembly ? shell::RunSilentAssembly(*line.file)
                                                           : shell::RunLuTranslation(*line.file);
    }
    return shell::RunIde(argc, argv, line,
                         [](shell::CIdeApp& app) { shell::SetErrorViewFactories(app.ErrorViewTemplate()); });
}

} // namespace

int main(int argc, char** argv)
{
    if (crash_report::IsReportSenderCommand(argc, argv))
        return crash_report::RunReportSender(argc, argv);
    shell::InstallProgramCrashReporter();
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("ambrel: not enough memory\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ambrel: %s\n", error.what());
    } catch (...) {
        std::fputs("ambrel: stopped by an unexpected error\n", stderr);
    }
    return 1;
}

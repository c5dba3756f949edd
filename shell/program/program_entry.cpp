/*
 * Turns a command line into an exit status. RunProgram prepares the process, sends a crash report
 * command straight to its handler, and otherwise calls Run, which parses the switches and picks
 * between the caller's windowed part and the builds without a window. What Run throws becomes a
 * message and status 1.
 */
#include "program_entry.h"

#include "crash_reporting.h"
#include "windowless_builds.h"

#include "app/silent_assembly.h"
#include "crash_report/crash_reporter.h"
#include "lu_build/lu_build.h"
#include "platform/message_box.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>

namespace shell {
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

int Run(int& argc, char** argv, const WindowedPart& windowed)
{
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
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
    // Must come before the presenter is replaced, so that a windowed run keeps its own message
    // boxes.
    if (line.mode != RunMode::SilentAssembly && line.mode != RunMode::LuTranslation && !IsWindowless(line))
        return windowed.run(argc, argv, line);
    // No window: message boxes go to standard error with their default answer.
    platform::SetMessagePresenter(std::make_unique<platform::StandardErrorPresenter>());
    // Both modes read line.file unchecked and rely on the parser to have set it.
    if (line.mode == RunMode::SilentAssembly)
        return RunSilentAssembly(*line.file);
    if (line.mode == RunMode::LuTranslation)
        return RunLuTranslation(*line.file);
    return RunWindowlessBuild(line);
}

} // namespace

int RunProgram(int argc, char** argv, const WindowedPart& windowed)
{
    // A write past the file-size limit then fails as any failed write does:
    // the safe writes report it and keep the old file, where the signal
    // would end the program with temporaries left and unsaved work lost.
    std::signal(SIGXFSZ, SIG_IGN);
    // Decided before the reporter is installed, so the process that sends a report does not itself
    // run under the crash reporter.
    if (crash_report::IsReportSenderCommand(argc, argv))
        return windowed.sendCrashReport(argc, argv);
    InstallProgramCrashReporter();
    try {
        // bad_alloc is a std::exception too, so its handler has to stand first; it prints a fixed
        // text that needs no formatting.
        return Run(argc, argv, windowed);
    } catch (const std::bad_alloc&) {
        std::fputs("ambrel: not enough memory\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ambrel: %s\n", error.what());
    } catch (...) {
        std::fputs("ambrel: stopped by an unexpected error\n", stderr);
    }
    return 1;
}

} // namespace shell

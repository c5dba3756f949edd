// ambrel-ide: the windowed program, which ambrel starts for every command
// line that opens the window; it is also the crash reporter's sender. Run
// directly it takes the same command lines as ambrel.
#include "program_entry.h"

#include "crash_report/run_report_sender.h"
#include "ide/app/ide_app.h"
#include "ide/app/run_ide.h"
#include "ide_dormant/error_view_window.h"

int main(int argc, char** argv)
{
    const auto runIde = [](int& count, char** args, const shell::CommandLine& line) {
        return shell::RunIde(count, args, line,
                             [](shell::CIdeApp& app) { shell::SetErrorViewFactories(app.ErrorViewTemplate()); });
    };
    return shell::RunProgram(argc, argv, {runIde, crash_report::RunReportSender});
}

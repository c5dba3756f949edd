// The program entry. The silent assembly ("ambrel FILE.ASM -a") and the Lu
// translation ("ambrel FILE.LU -e") run without a window; every other
// command line starts the windowed program.
#include "command_line.h"
#include "run_ide.h"
#include "silent_assembly.h"

#include "lu_build/lu_build.h"
#include "platform/message_box.h"

#include <memory>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const shell::CommandLine line = shell::ParseCommandLine(args);
    if (line.mode == shell::RunMode::SilentAssembly || line.mode == shell::RunMode::LuTranslation) {
        // No window: message boxes go to standard error with their default answer.
        platform::SetMessagePresenter(std::make_unique<platform::StandardErrorPresenter>());
        return line.mode == shell::RunMode::SilentAssembly ? shell::RunSilentAssembly(*line.file)
                                                           : shell::RunLuTranslation(*line.file);
    }
    return shell::RunIde(argc, argv, line);
}

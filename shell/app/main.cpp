// The program entry. For now it serves the unattended silent assembly
// ("ambrel FILE -a"); any other command line gets the usage.
#include "command_line.h"
#include "silent_assembly.h"

#include "platform/message_box.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const shell::CommandLine line = shell::ParseCommandLine(args);
    if (line.mode == shell::RunMode::SilentAssembly && line.file) {
        platform::SetMessagePresenter(std::make_unique<platform::StandardErrorPresenter>());
        return shell::RunSilentAssembly(*line.file);
    }
    std::fputs("usage: ambrel FILE.ASM -a\n"
               "  -a  assemble FILE.ASM without a window; writes the outputs and FILE.ERR\n",
               stderr);
    return 2;
}

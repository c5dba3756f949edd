// ambrel: the silent assembly ("-a") and the Lu translation ("-e") run here,
// with no GUI library loaded. Every command line that needs Qt is handed to
// ambrel-ide in the program folder by exec: same process, same arguments.
#include "program_entry.h"

#include "platform/paths.h"
#include "settings/main_titles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr const char* kWindowedProgram = "ambrel-ide";

int ExecWindowedProgram(char** argv)
{
    const std::filesystem::path& folder = platform::ProgramFolder();
    // The windowed program is looked for in the program folder only; the
    // start-up message says it is unknown.
    if (folder.empty()) {
        shell::StartInProgramFolder();
        return 1;
    }
    const std::string program = (folder / kWindowedProgram).string();
    std::fflush(nullptr);
    ::execv(program.c_str(), argv);
    std::fprintf(stderr, "ambrel: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    return shell::RunProgram(argc, argv,
                             {[](int&, char** args, const shell::CommandLine&) { return ExecWindowedProgram(args); },
                              [](int, char** args) { return ExecWindowedProgram(args); }});
}

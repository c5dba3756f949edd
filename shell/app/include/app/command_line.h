// The command line of the program: the file to open and the switches that
// select an unattended mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

enum class RunMode {
    Interactive,
    SilentAssembly, // "a"
    OpenAndAssemble, // "d"
    AssembleAndRun,  // "r"
    LuTranslation,   // "e"
};

// The command the opened document's view receives after start-up.
enum class AutoRun {
    None,
    Lu,  // "luautorun": Save and Compile
    Asm, // "asmautorun": Assembly
};

struct CommandLine {
    std::optional<std::string> file; // the first argument that is no switch
    RunMode mode = RunMode::Interactive;
    AutoRun autoRun = AutoRun::None; // the later of "luautorun" and "asmautorun"
    bool asmAutoTest = false;
    bool checksumVerification = false;
    bool help = false;                      // "-h" or "--help"
    std::vector<std::string> unknownSwitches; // switches that are none of the above
};

// Runs that end by themselves: "CheckSumVerification" and "asmautotest".
bool EndsByItself(const CommandLine& line);
// Runs without a window and without message boxes: "d" and those that end
// by themselves ("a" and "e" make no windows at all).
bool IsWindowless(const CommandLine& line);

// `args` without the program name. Switches begin with '-' (a '/' begins an
// absolute path) and are compared without case; they count only when a file
// is named, and the scan ends at the first "a", "d" or "r". The help switch
// and switches that are no switch of the program are noted wherever they
// stand, file or not.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

} // namespace shell

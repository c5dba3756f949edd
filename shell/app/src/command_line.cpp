/*
 * Turns the arguments into a CommandLine in up to three passes. The first notes help and unknown
 * switches, the second finds the file, and the third, run when there is a file, reads the mode and
 * the other switches. Because the passes are separate, a switch may stand before or after the
 * file.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace shell {

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // which would be undefined behaviour.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// On Linux '/' begins every absolute path, so only '-' introduces a switch.
bool IsSwitch(std::string_view arg) { return arg.size() >= 2 && arg[0] == '-'; }

// Must hold each word ParseCommandLine compares with; one missing here would take effect and still
// be reported as unknown.
constexpr std::string_view kSwitchWords[] = {"a", "d", "r", "e", "luautorun", "asmautorun", "asmautotest",
                                             "checksumverification"};

// The help switch and the switches that are none of the program's.
void NoteOtherSwitches(const std::vector<std::string>& args, CommandLine& line)
{
    for (const std::string& arg : args) {
        if (!IsSwitch(arg))
            continue;
        // One dash is cut, so "--help" is compared as "-help", while "--a" becomes "-a" and counts
        // as unknown.
        const std::string word = Lower(std::string_view(arg).substr(1));
        if (word == "h" || word == "-help")
            line.help = true;
        else if (std::ranges::find(kSwitchWords, word) == std::end(kSwitchWords))
            line.unknownSwitches.push_back(arg);
    }
}

} // namespace

bool EndsByItself(const CommandLine& line) { return line.checksumVerification || line.asmAutoTest; }

bool IsWindowless(const CommandLine& line) { return line.mode == RunMode::OpenAndAssemble || EndsByItself(line); }

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    NoteOtherSwitches(args, line);
    for (const std::string& arg : args) {
        // A lone "-" is too short for a switch and is taken as the file.
        if (!IsSwitch(arg)) {
            line.file = arg;
            break;
        }
    }
    if (!line.file)
        return line;
    for (const std::string& arg : args) {
        if (!IsSwitch(arg))
            continue;
        const std::string word = Lower(std::string_view(arg).substr(1));
        if (word == "a") {
            line.mode = RunMode::SilentAssembly;
            return line;
        }
        if (word == "d") {
            line.mode = RunMode::OpenAndAssemble;
            return line;
        }
        if (word == "r") {
            line.mode = RunMode::AssembleAndRun;
            return line;
        }
        // Unlike the three above, "e" lets the scan go on, so "-e -a" ends as SilentAssembly.
        if (word == "e")
            line.mode = RunMode::LuTranslation;
        else if (word == "luautorun")
            line.autoRun = AutoRun::Lu;
        else if (word == "asmautorun")
            line.autoRun = AutoRun::Asm;
        else if (word == "asmautotest")
            line.asmAutoTest = true;
        else if (word == "checksumverification")
            line.checksumVerification = true;
    }
    return line;
}

} // namespace shell

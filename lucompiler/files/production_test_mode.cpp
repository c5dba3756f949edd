/*
 * Handles the PRODUCTIONTESTMODE command word: it derives the test assembly file's path from the
 * .ASM path, stores it in the current compiler and compares the file's first line with the
 * device's CPU_TYPE. The parser stores the path before it calls the check, which reads it back
 * from the compiler. Findings go to the compiler as errors; neither function returns a status.
 */
#include "files/production_test_mode.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "files/file_checks.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace lubrik {
namespace {

constexpr size_t kMaxLineLength = 259;

} // namespace

void ParseProductionTestMode(std::string_view word, int& count, int line)
{
    if (word != "PRODUCTIONTESTMODE")
        return;
    CCompiler& compiler = *Context().currentCompiler;
    // Beside the .ASM: the process's current folder is nobody's to rely on.
    std::filesystem::path asmPath(platform::ToForwardSlashes(compiler.AsmPath()));
    // stem() drops only the last extension: "out/demo.asm" leads to "demo_TestMode.asm" in "out".
    std::string fileName = asmPath.stem().string() + "_TestMode.asm";
    std::filesystem::path testFile = platform::ResolveUserPath(fileName, asmPath.parent_path());
    compiler.SetTestModeFile(testFile.string());

    if (!CanOpenFile(testFile))
        compiler.ReportError(line, "error LU0172: Expect Prouction Test mode settings.");
    else
        CheckTestModeFile(line);

    if (compiler.CurrentLabel() == "INIT") {
        // The first command in INIT finds 0 and leaves 1, so a second one reports LU0173; commands
        // under other labels are not counted.
        if (count != 0)
            compiler.ReportError(line, "error LU0173: Redeclaration of \"ProductionTestMode\".");
        ++count;
    } else {
        compiler.ReportError(line, "error LU0174: \"ProductionTestMode\"can only be defined in \"init\"path!");
    }
}

void CheckTestModeFile(int line)
{
    CompileContext& context = Context();
    CCompiler& compiler = *context.currentCompiler;
    const std::optional<std::string> text = platform::ReadRegularFile(compiler.TestModeFile());
    if (!text)
        return;
    std::string first = text->substr(0, text->find('\n'));
    first.resize(std::min(first.size(), kMaxLineLength));
    while (!first.empty() && (first.back() == '\r' || first.back() == '\n'))
        first.pop_back();
    // The test for empty is needed because substr(1) on an empty string throws. A first line
    // ";AB12" ended by CR LF gives "AB12".
    std::string model = first.empty() ? std::string() : first.substr(1);
    std::string cpuType = platform::IniFile(context.deviceIniPath).ReadString(compiler.DeviceName(), "CPU_TYPE");
    cpuType.resize(std::min(cpuType.size(), kMaxLineLength));
    if (model != cpuType)
        compiler.ReportError(line, "error LU0194:  Current ProductionTestMode setting is invalid,please set it again!");
}

} // namespace lubrik

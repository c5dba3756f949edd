// Lu debug descriptions: the input is a .DBG and, after a line that reads
// exactly "#--- LuDebugging.ini ---#", the chip facts file of the program
// folder. The debugger loads both as it does before a Lu debug session and
// asks the look-ups its views ask.
#include "fuzz_workspace.h"

#include "lu_debug_info/lu_debug_info.h"
#include "lu_debug_settings/lu_settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const auto [dbg, settings] = fuzz::SplitAtLine(fuzz::AsText(data, size), "#--- LuDebugging.ini ---#");
    const std::string path = workspace.StartInput("FUZZ.DBG", dbg).string();
    workspace.SetProgramFile(debugger::kLuDebuggingFileName, settings);

    debugger::LuDebugInfo info;
    info.SetDeviceCpuTypeSource([] { return std::string("TQ40K"); });
    info.Load(path);
    for (std::uint32_t line = 0; line < 64; ++line) {
        debugger::LuLineEntry position;
        info.SourceOfAsmLine(line, position);
        info.AsmLineOfSource(line, line % 8);
        info.LuLineOfInlineAsm(line);
        info.IsStepIntoEntry(line);
        info.IsStepTarget(line);
        int slot = 0;
        info.ToggleBreakpoint(line, line % 8, line, slot);
    }
    debugger::LuBreakpointPosition breakpoint;
    while (info.NextBreakpoint(breakpoint)) {
    }
    for (std::size_t i = 0; info.GetInputStateGroup(i); ++i) {
    }
    for (std::size_t i = 0; i < info.GetVariableCount(); ++i)
        info.GetVariable(i);
    return 0;
}

#include "lu_translation.h"

#include "app/assembler_host_services.h"
#include "app/console_host.h"
#include "assembler/asm_state.h"
#include "assembler/layer_wiring.h"
#include "binder/lu_host_table.h"
#include "binder/wave_host_table.h"
#include "build_messages/lu_message_lists.h"
#include "lu_debug_info/lu_debug_info.h"
#include "paths/app_message.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/file_text.h"

#include <cstdio>
#include <new>

namespace shell {

namespace {

// lubrik asks the assembler for macro files and macro bodies while it
// compiles; a fresh assembler keeps those tables for this one translation.
class TranslationAssembler {
public:
    TranslationAssembler()
        : console_(stdout, 0), memory_(assembler::CreateSimulatorMemory()),
          state_(*memory_, errors_, console_.Host(debugger_, nullptr)), services_(state_),
          previous_(GetHostAssemblerServices())
    {
        assembler::WireAssemblerLayers(state_);
        SetHostAssemblerServices(&services_);
    }
    // The program's own assembler, when one runs, gets the callbacks back.
    ~TranslationAssembler() { SetHostAssemblerServices(previous_); }
    TranslationAssembler(const TranslationAssembler&) = delete;
    TranslationAssembler& operator=(const TranslationAssembler&) = delete;

private:
    ConsoleAsmHost console_;
    assembler::NullDebuggerHooks debugger_;
    assembler::ErrorTable errors_;
    std::unique_ptr<assembler::SimulatorMemory> memory_;
    assembler::AsmState state_;
    AssemblerHostServices services_;
    HostAssemblerServices* previous_;
};

} // namespace

std::optional<int> TranslateLuSource(const LuBuildFiles& files)
{
    std::optional<platform::FileText> text;
    try {
        text = platform::ReadRegularFileText(files.source);
    } catch (const std::bad_alloc&) {
        AppMessageBox("Not enough memory to load file !!");
        return std::nullopt;
    }
    if (!text) {
        // The .LOG is where a caller of the translation looks for its result.
        platform::WriteFileAtomically(files.logFile, "Source File " + files.source.string() + " not found");
        return std::nullopt;
    }
    if (!BindAudioLibrary() || !BindLuCompiler())
        return std::nullopt;
    LuCompileEntry compile = CompileEntrySlot();
    if (!compile)
        return std::nullopt;

    LuWarningList().DeleteAll();
    LuErrorList().DeleteAll();
    TranslationAssembler macros;
    const std::string source = files.source.string();
    const std::string asmFile = files.asmFile.string();
    const std::string logFile = files.logFile.string();
    // Named in full: the library's own idea of the program folder may differ.
    const std::string deviceSettings = (platform::ProgramFolder() / kLuDeviceSettingsFile).string();
    // The compile entry takes a text that ends with a zero byte.
    const int errors = compile(text->c_str(), source.c_str(), asmFile.c_str(), logFile.c_str(), deviceSettings.c_str());
    // A new .DBG: the debugger reads it again before its next session.
    debugger::LuDebugInfoStale = true;
    return errors;
}

} // namespace shell

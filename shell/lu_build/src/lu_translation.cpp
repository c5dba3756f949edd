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
#include <memory>
#include <mutex>
#include <new>

namespace shell {

namespace {

// lubrik asks the assembler for macro files and macro bodies while it
// compiles; a fresh assembler keeps those tables for this one translation.
// Most scripts ask nothing of it, so it is made on the first question: its
// tables (a large page of names among them) cost a short compile more than
// the rest of its start.
class TranslationAssembler final : public HostAssemblerServices {
public:
    TranslationAssembler() : previous_(GetHostAssemblerServices()) { SetHostAssemblerServices(this); }
    // The program's own assembler, when one runs, gets the callbacks back.
    ~TranslationAssembler() override { SetHostAssemblerServices(previous_); }
    TranslationAssembler(const TranslationAssembler&) = delete;
    TranslationAssembler& operator=(const TranslationAssembler&) = delete;

    void PostNote(std::string_view text) override { Services().PostNote(text); }
    void PostError(std::string_view text) override { Services().PostError(text); }
    bool IsMacro(std::string_view name) override { return Services().IsMacro(name); }
    std::optional<std::string> MacroBodyText(std::string_view name) override { return Services().MacroBodyText(name); }
    int LoadMacroFile(const std::filesystem::path& path) override { return Services().LoadMacroFile(path); }

private:
    struct Assembler {
        Assembler()
            : console(stdout, 0), memory(assembler::CreateSimulatorMemory()),
              state(*memory, errors, console.Host(debugger, nullptr)), services(state)
        {
            assembler::WireAssemblerLayers(state);
        }
        ConsoleAsmHost console;
        assembler::NullDebuggerHooks debugger;
        assembler::ErrorTable errors;
        std::unique_ptr<assembler::SimulatorMemory> memory;
        assembler::AsmState state;
        AssemblerHostServices services;
    };

    AssemblerHostServices& Services()
    {
        std::call_once(made_, [this] { assembler_ = std::make_unique<Assembler>(); });
        return assembler_->services;
    }

    HostAssemblerServices* previous_;
    std::once_flag made_;
    std::unique_ptr<Assembler> assembler_;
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

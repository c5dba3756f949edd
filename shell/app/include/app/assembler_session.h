// The assembler of a run: its memory arena, error table and state, wired to
// the console host (Build pane lines on standard output, message boxes
// through the installed presenter) and to vawen's audio conversion, and
// installed for the companion libraries' callbacks while it lives.
#pragma once

#include "app/assembler_host_services.h"
#include "app/console_host.h"
#include "app/vawen_audio_converter.h"

#include "assembler/asm_state.h"

#include <filesystem>
#include <memory>

namespace shell {

class AssemblerSession {
public:
    // `codeOverWriteWord` is the device settings' Code_OverWrite protect
    // word; `errorLogWanted` writes the .ERR log (command-line modes only).
    AssemblerSession(const std::filesystem::path& programFolder, int codeOverWriteWord, bool errorLogWanted);
    ~AssemblerSession();
    AssemblerSession(const AssemblerSession&) = delete;
    AssemblerSession& operator=(const AssemblerSession&) = delete;

    assembler::AsmState& State() { return state_; }
    assembler::SimulatorMemory& Memory() { return *memory_; }
    // The Build pane's lines go to `sink` instead of standard output.
    // The sink is called on the assembling thread.
    void SetBuildPaneSink(BuildPaneSink sink) { console_.SetLineSink(std::move(sink)); }
    void SetListingWanted(bool wanted) { console_.SetListingWanted(wanted); }
    // The build-progress dialog the assembler keeps up to date; none: no
    // dialog, and no Stop.
    void SetBuildProgress(assembler::AsmBuildProgress* progress)
    {
        state_.host.progress = progress ? progress : &console_;
    }

    // What the assembler asks of the debugger; none: nothing is asked.
    void SetDebuggerHooks(assembler::AsmDebuggerHooks* hooks) { state_.host.debugger = hooks ? hooks : &debugger_; }

private:
    ConsoleAsmHost console_;
    assembler::NullDebuggerHooks debugger_;
    VawenAudioConverter audio_;
    assembler::ErrorTable errors_;
    std::unique_ptr<assembler::SimulatorMemory> memory_;
    assembler::AsmState state_;
    AssemblerHostServices services_;
    HostAssemblerServices* previousServices_;
};

} // namespace shell

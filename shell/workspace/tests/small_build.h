// A real assembler with the DEMO16 device from a temporary program folder,
// and a small program with three code labels (lines 4, 6 and 8).
#pragma once

#include "testsupport/test_folders.h"
#include "app/console_host.h"
#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace shell::testing {

// Sets up an assembler state on simulated memory and points the program folder at a temporary copy
// of the device files. Build then writes a fixed source file and assembles it into that state,
// which tests read directly. The program folder is a global setting, so the destructor puts the
// old one back.
class SmallBuild {
public:
    SmallBuild() : saved_(platform::ProgramFolder()), console_(stdout, 0), state(*memory_, errors_, console_.Host(debugger_, nullptr))
    {
        namespace fs = std::filesystem;
        // The copies are in place before the folder is switched and the layers are wired.
        for (const char* name : {"VARLO40K.INI", "DEMO16.SYM", "DEMO16.H", "SPHTST.OK"})
            fs::copy_file(fs::path(testsupport::kSourceDir) / "samples" / name, programFolder_.Path() / name);
        platform::SetProgramFolder(programFolder_.Path());
        assembler::WireAssemblerLayers(state);
    }
    ~SmallBuild() { platform::SetProgramFolder(saved_); }

    std::filesystem::path Source() const { return sources / "t.asm"; }
    bool Build()
    {
        sources.Write("t.asm", ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\nzeta:\n MOV R0, #0\nAlpha:\n JMP zeta\nmid:\n"
                               " JMP Alpha\n");
        return assembler::BuildProject(state, Source());
    }

    platform::TemporaryFolder sources;

private:
    std::filesystem::path saved_;
    platform::TemporaryFolder programFolder_;
    ConsoleAsmHost console_;
    assembler::NullDebuggerHooks debugger_;
    assembler::ErrorTable errors_;
    std::unique_ptr<assembler::SimulatorMemory> memory_ = assembler::CreateSimulatorMemory();

public:
    // Declared last because its constructor takes the memory, errors and console declared above,
    // which must exist before it and outlive it.
    assembler::AsmState state;
};

} // namespace shell::testing

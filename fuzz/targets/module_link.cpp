// Module files: the input as OBJ/FUZZ.LIB, the one module of a project whose
// link is built as the program builds it: the chip set up from the module's
// header, the module read, the references resolved and the image written.
// HELLO.WAV, the voice of the sample program, lies beside it.
#include "fuzz_workspace.h"

#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/linker.h"
#include "assembler/memory_arena.h"
#include "assembler/module_files.h"
#include "assembler/testing/recording_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    workspace.StartInput("OBJ/FUZZ.LIB", fuzz::AsText(data, size));
    // The voice that the sample program plays.
    workspace.AddFile("HELLO.WAV", "voice");
    const std::filesystem::path source = workspace.WorkFolder() / "FUZZ.ASM";
    const std::filesystem::path project = workspace.WorkFolder() / "FUZZ.PRJ";

    assembler::testing::RecordingHost recording;
    recording.errorLogWanted = true;
    assembler::ErrorTable errors;
    // The program keeps one arena for its whole run, and every build starts
    // by clearing what it uses.
    static const std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::AsmState state(*memory, errors, recording.Host());
    assembler::WireAssemblerLayers(state);
    state.build.steps.link = [&source](assembler::AsmState& s, const std::filesystem::path&) {
        if (const auto header = assembler::ReadObjHeader(s, assembler::ModuleFilePath(source)))
            s.link.linkChipName = header->chipName;
        assembler::LinkModules(s, {source}, s.statements.chipSetup);
    };
    state.link.linkMode = true;
    state.link.projectFolder = workspace.WorkFolder();
    assembler::BuildProject(state, project);
    for (const auto& message : recording.located)
        fuzz::Said() << message.line << ": " << message.text << '\n';
    return 0;
}

// Module files: the input as OBJ/FUZZ.LIB, the one module of a project whose
// link is built as the program builds it: the chip set up from the module's
// header, the module read, the references resolved and the image written.
// HELLO.WAV, the voice of the sample program, lies beside it.
#include "assembler_build.h"
#include "fuzz_workspace.h"

#include "assembler/linker.h"
#include "assembler/module_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    workspace.StartInput("OBJ/FUZZ.LIB", fuzz::AsText(data, size));
    workspace.KeepFile("HELLO.WAV", "voice");
    const std::filesystem::path source = workspace.WorkFolder() / "FUZZ.ASM";

    fuzz::AssemblerBuild& build = fuzz::AssemblerBuild::Get();
    assembler::AsmState& state = build.State();
    state.build.steps.link = [&source](assembler::AsmState& s, const std::filesystem::path&) {
        if (const auto header = assembler::ReadObjHeader(s, assembler::ModuleFilePath(source)))
            s.link.linkChipName = header->chipName;
        assembler::LinkModules(s, {source}, s.statements.chipSetup);
    };
    state.link.linkMode = true;
    state.link.projectFolder = workspace.WorkFolder();
    build.Run(workspace.WorkFolder() / "FUZZ.PRJ");
    return 0;
}

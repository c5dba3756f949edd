// Assembler source: one build of the input as FUZZ.ASM, for whichever sample
// chip its CHIP line names (TQ40K12S, DEMO16A) from the program folder copy,
// with the outputs written. HELLO.WAV, the voice of the sample program, lies
// beside it.
#include "assembler_build.h"
#include "fuzz_workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::filesystem::path source = workspace.StartInput("FUZZ.ASM", fuzz::AsText(data, size));
    workspace.AddFile("HELLO.WAV", "voice");
    fuzz::AssemblerBuild().Run(source);
    return 0;
}

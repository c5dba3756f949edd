// Assembler source: one build of the input as FUZZ.ASM, for whichever sample
// chip its CHIP line names (TQ40K12S, DEMO16A) from the program folder copy,
// with the outputs written. HELLO.WAV, the voice of the sample program, lies
// beside it, and so do names that must never be waited on or read to their
// end: the FIFOs PIPE.SCR and pipe.inc, the links to /dev/zero ZERO.SCR and
// zero.inc.
#include "assembler_build.h"
#include "fuzz_workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::filesystem::path source = workspace.StartInput("FUZZ.ASM", fuzz::AsText(data, size));
    workspace.KeepFile("HELLO.WAV", "voice");
    for (const char* name : {"PIPE.SCR", "pipe.inc"})
        workspace.KeepFifo(name);
    for (const char* name : {"ZERO.SCR", "zero.inc"})
        workspace.KeepLinkToZero(name);
    fuzz::AssemblerBuild::Get().Run(source);
    return 0;
}

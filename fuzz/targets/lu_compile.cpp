// Lu script: the input compiled as FUZZ.LU through lubrik's compile entry,
// against the sample device settings of the program folder copy (or, after a
// line that reads exactly "#--- VARLO40K.INI ---#", against the device
// settings that follow it, written as VARLO40K.INI beside the script), writing
// the .ASM, the .DBG and the .LOG (and unpacking any sound archive the
// script names) in the work folder, beside the files the seeds name and
// names that must never be waited on or read to their end: the FIFOs
// PIPE.WAV and pipe.inc, the link to /dev/zero zero.inc.
#include "fuzz_workspace.h"

#include "module/compile_entry.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const auto [scriptText, settingsText] = fuzz::SplitAtLine(fuzz::AsText(data, size), "#--- VARLO40K.INI ---#");
    // The entry takes the script as the host's NUL-ended text.
    const std::string script(scriptText);
    const std::string source = workspace.StartInput("FUZZ.LU", script).string();
    // What the seed scripts name: voices, an event list, a sound archive,
    // an include file and a core source.
    for (const char* file : {"samples/lu/HELLO.WAV", "samples/lu/BEEP.WAV", "samples/lu/WORDS.EIO",
                             "lucompiler/tests/fixtures/archives/SOUND.SDZ", "lucompiler/tests/fixtures/keys.inc",
                             "lucompiler/tests/fixtures/clean_core.asm"})
        workspace.KeepSourceTreeFile(file);
    for (const char* name : {"PIPE.WAV", "pipe.inc"})
        workspace.KeepFifo(name);
    workspace.KeepLinkToZero("zero.inc");
    const std::string folder = workspace.WorkFolder().string();
    const std::string settings = (settingsText.empty() ? workspace.ProgramFolder() / "VARLO40K.INI"
                                                       : workspace.AddFile("VARLO40K.INI", settingsText))
                                     .string();
    lubrik::RunCompileEntry(script.c_str(), source.c_str(), (folder + "/FUZZ.ASM").c_str(),
                            (folder + "/FUZZ.LOG").c_str(), settings.c_str(), false);
    workspace.SayWorkFile("FUZZ.LOG");
    return 0;
}

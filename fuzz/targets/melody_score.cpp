// Melody scores: the input as FUZZ.MLD through the score translator into
// .MDY melody data, as vawen's convert entry runs it.
#include "fuzz_workspace.h"
#include "vawen_entry.h"

#include "melody/song.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::string score = workspace.StartInput("FUZZ.MLD", fuzz::AsText(data, size)).string();
    const std::string output = (workspace.WorkFolder() / "FUZZ.MDY").string();
    fuzz::RunAsVawenEntry(score, [&] { vawen::TSong(workspace.WorkFolder(), false).Translate(score, output); });
    return 0;
}

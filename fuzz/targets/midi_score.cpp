// MIDI files: the input as FUZZ.MID through the MIDI to melody-score
// converter, with its default options and with four voices, instrument
// names, illegal beats kept and the key implied, as vawen's entry runs it.
#include "fuzz_workspace.h"
#include "vawen_entry.h"

#include "midi/zav2uvi.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::vector<std::vector<std::string>> commandLines = {
        {"zav2uvi", "FUZZ.MID"},
        {"zav2uvi", "-4", "-i", "-b", "-k", "FUZZ.MID", "OUT.MLD"},
    };
    for (const std::vector<std::string>& arguments : commandLines) {
        const std::string midi = workspace.StartInput("FUZZ.MID", fuzz::AsText(data, size)).string();
        fuzz::RunAsVawenEntry(midi, [&] { vawen::Zav2UviMain(arguments, fuzz::Said(), workspace.WorkFolder()); });
    }
    return 0;
}

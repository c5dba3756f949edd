// MIDI files: the input as FUZZ.MID through the MIDI to melody-score
// converter, with its default options and with four voices, instrument
// names, illegal beats kept and the key implied, as vawen's entry runs it.
#include "fuzz_workspace.h"

#include "dispatcher/entry_guard.h"
#include "midi/zav2uvi.h"

#include <string>
#include <vector>


namespace {

constexpr std::uintmax_t kOutputLimit = 64u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::vector<std::vector<std::string>> commandLines = {
        {"zav2uvi", "FUZZ.MID"},
        {"zav2uvi", "-4", "-i", "-b", "-k", "FUZZ.MID", "OUT.MLD"},
    };
    for (const std::vector<std::string>& arguments : commandLines) {
        workspace.StartInput("FUZZ.MID", fuzz::AsText(data, size));
        vawen::GuardedEntry("convert", "FUZZ.MID", 1,
                            [&] { return vawen::Zav2UviMain(arguments, fuzz::Said(), workspace.WorkFolder()); });
        workspace.CheckOutputSize(kOutputLimit);
    }
    return 0;
}

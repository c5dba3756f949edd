// Melody scores: the input as FUZZ.MLD through the score translator into
// .MDY melody data, as vawen's convert entry runs it.
#include "fuzz_workspace.h"

#include "dispatcher/entry_guard.h"
#include "melody/song.h"

namespace {

constexpr std::uintmax_t kOutputLimit = 64u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::string score = workspace.StartInput("FUZZ.MLD", fuzz::AsText(data, size)).string();
    const std::string output = (workspace.WorkFolder() / "FUZZ.MDY").string();
    vawen::GuardedEntry("convert", score.c_str(), -1,
                        [&] { return vawen::TSong(workspace.WorkFolder(), false).Translate(score, output); });
    workspace.SayWorkFile("error#XO.log");
    workspace.CheckOutputSize(kOutputLimit);
    return 0;
}

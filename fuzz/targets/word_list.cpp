// Word lists: the input as FUZZ.DAT through the list compiler into .DA
// words, filled to 32 words as a 32-word output mode asks, as vawen's
// convert entry runs it.
#include "fuzz_workspace.h"

#include "dispatcher/entry_guard.h"
#include "word_list/data_list_compiler.h"

namespace {

constexpr std::uintmax_t kOutputLimit = 64u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::string list = workspace.StartInput("FUZZ.DAT", fuzz::AsText(data, size)).string();
    const std::string output = (workspace.WorkFolder() / "FUZZ.DA").string();
    vawen::GuardedEntry("convert", list.c_str(), -1, [&] {
        return vawen::CDataListCompiler(workspace.WorkFolder(), true).Compile(list, output);
    });
    workspace.SayWorkFile("error#XO.log");
    workspace.CheckOutputSize(kOutputLimit);
    return 0;
}

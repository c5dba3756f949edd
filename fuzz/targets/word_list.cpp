// Word lists: the input as FUZZ.DAT through the list compiler into .DA
// words, filled to 32 words as a 32-word output mode asks, as vawen's
// convert entry runs it.
#include "fuzz_workspace.h"
#include "vawen_entry.h"

#include "word_list/data_list_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::string list = workspace.StartInput("FUZZ.DAT", fuzz::AsText(data, size)).string();
    const std::string output = (workspace.WorkFolder() / "FUZZ.DA").string();
    fuzz::RunAsVawenEntry(list, [&] { vawen::CDataListCompiler(workspace.WorkFolder(), true).Compile(list, output); });
    return 0;
}

/*
 * Answers the three dialog entries with a printed notice and a cancelled result: 0, or a null
 * pointer for the one that returns text.
 */
#include "dispatcher/pending_tool_entries.h"

#include "dispatcher/wave_host_binding.h"

#include <string>

namespace vawen {
namespace {

int SayNotBuilt(const char* tool)
{
    KeptHostMessages().Print(std::string(tool) + " is not part of this version of vawen.");
    return 0;
}

} // namespace

int ShowBinSplitDialog(char*)
{
    return SayNotBuilt("The Split .BIN dialog");
}

int ShowWaveSplitDialog()
{
    return SayNotBuilt("The Wave Split dialog");
}

const char* ShowZav2UviDialog()
{
    SayNotBuilt("The ZAV2UVI dialog");
    return nullptr;
}

} // namespace vawen

/*
 * Derives output names from an input path, the .MLD name through the host's callback and the left
 * and right wave names through AppendToFileName.
 */
#include "dialogs/dialog_names.h"

#include "dispatcher/wave_host_binding.h"
#include "qxpcm/voice_file_paths.h"

namespace vawen {

std::string MldNameFor(const std::string& midiPath)
{
    const WaveHostChangeFileExt changeFileExt = Host().changeFileExt;
    const char* answer = changeFileExt ? changeFileExt(midiPath.c_str(), ".MLD") : nullptr;
    // A null answer also gives an empty name.
    return answer ? answer : "";
}

WaveSplitNames WaveSplitNamesFor(const std::string& wavePath)
{
    return {AppendToFileName(wavePath, "L"), AppendToFileName(wavePath, "R")};
}

} // namespace vawen

// The DPCM rows of the dispatcher: a wave coded by delqo or telqo, its
// warnings logged, its words written to the output.
#pragma once

#include "dispatcher/source_name.h"

#include <filesystem>

namespace vawen {

// `wholeWaveAsPcm` codes "<name>.wav" of the working path with every sample
// kept as PCM. True when the output file was written.
bool ConvertWaveThroughDpcm(const KeptHost& host, const ConversionRequest& request, bool wholeWaveAsPcm,
                            const std::string& outputPath, const std::filesystem::path& logFolder,
                            HostMessages& messages);

} // namespace vawen

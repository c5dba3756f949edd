/*
 * Builds the opening lines of the report as one text with bare "\n" line ends; the rate is padded
 * to five columns, so 8000 prints as " 8000".
 */
#include "qxpcm/wave_report.h"

#include "messages/format.h"

namespace vawen {

std::string WaveReportHead(const std::string& wavePath, const std::string& okPath, std::string_view soundLine,
                           const WaveFormat& format)
{
    return Format("\nWindow .WAV File : %s", wavePath.c_str()) + Format("\nResult .OK  File : %s", okPath.c_str()) +
           std::string(soundLine) + Format("\nSample Rate = %5ld Hz.", static_cast<long>(format.sampleRate)) +
           Format("\nResoultion  = %2d bits per sample.", format.bitsPerSample);
}

} // namespace vawen

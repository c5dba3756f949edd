/*
 * Converts a mono wave into a file of unsigned samples and a table of its cue points, with a text
 * report beside them. The steps run in a fixed order: open the wave, write the report, check the
 * wave, write the samples, write the table. Each failure ends the run and leaves the files already
 * written. An unreadable wave is told in a message box and later write errors on the console.
 */
#include "cue_points/cue_point_front_end.h"

#include "cue_points/cue_frames.h"
#include "cue_points/event_table_file.h"
#include "files/file_bytes.h"
#include "messages/format.h"
#include "platform/atomic_file.h"
#include "qxpcm/unsigned_samples.h"
#include "qxpcm/voice_file_paths.h"
#include "qxpcm/wave_report.h"
#include "wave/wave_cues.h"
#include "wave/wave_file.h"

#include <optional>

namespace vawen {
namespace {

// Starts from the text for an unusable channel count; one and two channels replace it. Only mono
// gets a data length, the other closings being errors.
std::string ReportText(const std::string& wavePath, const std::string& okPath, const CWaveFile& wave)
{
    const char* sound = "\nIllegal Sound !!.";
    std::string closing = "\n\nError : Illegal Type can't be used !";
    if (wave.GetChannels() == 1) {
        sound = "\nMono   Sound.";
        closing = Format("\nData Len = %ld bytes.", static_cast<long>(wave.GetDataSize()));
    } else if (wave.GetChannels() == 2) {
        sound = "\nStereo Sound.";
        closing = "\n\nError : Stereo Type can't be used in TM90000 series !";
    }
    return WaveReportHead(wavePath, okPath, sound, wave.GetFormat()) + closing;
}

std::string CantWrite(const std::string& path)
{
    return Format("The file %s can't open for write ...", path.c_str());
}

} // namespace

std::string EventTableFilePath(const std::string& wavePath)
{
    return ReplaceFileExtension(wavePath, ".etb");
}

CuePointResult ConvertWaveWithCuePoints(const std::string& wavePath, const std::string& okPath,
                                        std::ostream& console, HostMessages& messages)
{
    CWaveFile wave;
    if (!wave.Open(wavePath.c_str())) {
        messages.Box(Format("%s\nThis Wave File has some Wrong !! ", wavePath.c_str()));
        return CuePointResult::Failed;
    }
    // The report is written before the wave is checked, so a refused stereo file still gets one.
    std::string infPath = ReplaceFileExtension(wavePath, ".INF");
    if (!platform::WriteFileAtomically(infPath, ToCrLf(ReportText(wavePath, okPath, wave)))) {
        console << CantWrite(infPath) << '\n';
        return CuePointResult::Failed;
    }
    // Nothing goes to the console here, as the reason already stands in the report.
    if (wave.GetChannels() != 1)
        return CuePointResult::Failed;
    // Has to come before the sample count below, which divides by the bytes per sample: a depth
    // under 8 bits would make that divisor zero.
    if (wave.GetBitsPerSample() != 8 && wave.GetBitsPerSample() != 16) {
        console << NotEightOrSixteenBits(wavePath) << '\n';
        return CuePointResult::Failed;
    }
    const uint32_t sampleCount = wave.GetDataSize() / (wave.GetBitsPerSample() / 8);
    // A cue past the data is refused before the sample file is written, so a bad cue leaves no new
    // samples behind. In a 16-bit wave, 4000 bytes make 2000 samples to measure against.
    if (std::optional<size_t> late = FindCuePastData(wave.GetCues(), sampleCount)) {
        console << CuePastDataMessage(wavePath, wave.GetCues(), *late, sampleCount) << '\n';
        return CuePointResult::Failed;
    }
    // The view borrows the wave's own buffer, so `wave` must stay open and unchanged until the
    // samples are written.
    std::string_view data(reinterpret_cast<const char*>(wave.GetData()), wave.GetDataSize());
    if (!platform::WriteFileAtomically(okPath, UnsignedSamples(data, wave.GetBitsPerSample()))) {
        console << CantWrite(okPath) << '\n';
        return CuePointResult::Failed;
    }
    std::string table = EventTableFileText(PlaceCuesOnFrames(wave));
    if (!platform::WriteFileAtomically(EventTableFilePath(wavePath), ToCrLf(table))) {
        console << "Cannot save the data of cue point\n";
        // The samples are complete by now, so the caller gets a result of its own for this case
        // instead of Failed.
        return CuePointResult::EventTableNotSaved;
    }
    return CuePointResult::Done;
}

} // namespace vawen

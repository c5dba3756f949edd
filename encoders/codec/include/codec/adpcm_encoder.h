// The ADPCM encoder behind mirrak's one export: encodes a mono WAV with an
// optional event list and PCM region list and writes its outputs beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AtomicFileWriter;
}

namespace codec {

class SegmentPlan;
class WaveSampleReader;

struct AdpcmOutcome {
    int status;      // 0, -13 with warnings, or a failure (VrladpcmStatus)
    int sampleCount; // samples read; 32 when the encoder stopped before reading
};

class CAdpcmEncoder {
public:
    // An empty list path: no such list. A Qbit outside 5..10 counts as 5.
    CAdpcmEncoder(std::string wavePath, std::string eventListPath, std::string pcmRegionListPath, int qbit);
    ~CAdpcmEncoder();

    // Outputs, in the wave's folder, named from the wave's name + "_S12L16":
    // ".vrladpcm", "_ev.vrladpcm", "_vrladpcmdec.pcm", "_vrladpcmdec.dac",
    // "_markcode.txt" and "_messag.log". A failed encoding writes only the
    // log (once it could be created) and leaves other files untouched.
    AdpcmOutcome Encode();

private:
    int Run();
    int CreateOutputs();
    void Log(const std::string& text, bool warning);
    bool PlaceEventMarks(SegmentPlan& plan, int tailStart);
    bool PreparePcmRegions(SegmentPlan& plan, int tailStart);
    int CodeAndWrite(WaveSampleReader& reader, const SegmentPlan& plan);

    std::string wavePath_, eventListPath_, pcmRegionListPath_;
    std::string folder_, name_, stem_; // the wave's folder (with its separator), name without extension, output stem
    int qbitOffset_;
    int status_ = 0;
    int sampleCount_ = 32;
    std::string eventListText_, pcmRegionListText_, logText_;
    std::vector<std::unique_ptr<platform::AtomicFileWriter>> outputs_;
};

} // namespace codec

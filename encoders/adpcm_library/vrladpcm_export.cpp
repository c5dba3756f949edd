// mirrak's one export: encodes a WAV into ADPCM words and their companion files.
#include "codec/adpcm_encoder.h"
#include "hostif/encoder_library_exports.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) VrladpcmResult Vrladpcm(const char* wavePath,
                                                                          const char* eventListPath,
                                                                          const char* pcmRegionListPath,
                                                                          int32_t qbit)
{
    // A std::string cannot be built from a null pointer, so each null argument is replaced before
    // the constructor sees it.
    codec::CAdpcmEncoder encoder(wavePath ? wavePath : "", eventListPath ? eventListPath : "",
                                 pcmRegionListPath ? pcmRegionListPath : "", qbit);
    const codec::AdpcmOutcome outcome = encoder.Encode();
    return {outcome.status, outcome.sampleCount};
}

// Stops the build when the function's signature and the pointer type declared for the library's
// users drift apart.
static_assert(std::is_same_v<decltype(&Vrladpcm), VrladpcmExport>);

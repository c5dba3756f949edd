/*
 * Maps an encoder's error code to the text that CDpcmEncoderHost shows in a box.
 */
#include "dpcm_host/dpcm_error_texts.h"

namespace vawen {

const char* DpcmErrorText(int code)
{
    // The code is the index, so the empty entries at 9 to 11 must stay: they keep code 12 on the
    // RIFF text.
    static const char* const kDpcmErrorTexts[18] = {
        "",
        "Input file (Wave File) open with fail.",
        "Error occured on read header(wave file).",
        "Output file(Decoded File) open with fail. <<Now,Be not happen>>",
        "Size of \"pcm-samples\" are fewer than 2*segment-size.",
        "PCM's Segment be incorrect -  \"BEGIN END_POINT\" is greater than \"END END_POINT\".",
        "PCM's Segment be incorrect -  \"BEGIN END_POINT\" is out of the region!",
        "PCM's Segment be incorrect -  \"END END_POINT\" is out of the region (<0)!",
        "Decoded data be incorrect.",
        "",
        "",
        "",
        "File is not in RIFF format.",
        "File is not in WAVE sound file.",
        "Format chunk not found.(\"fmt\"|\"data\").",
        "Only PCM and Mu-Law PCM data supported.",
        "Only Support Mono Waveform.",
        "Only 16-bit and 8-bit data supported.",
    };
    // The result is never null, so the caller can build a string from it.
    return code >= 0 && code < 18 ? kDpcmErrorTexts[code] : "";
}

} // namespace vawen

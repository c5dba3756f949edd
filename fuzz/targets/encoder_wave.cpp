// The encoders' wave input: the input as FUZZ.WAV encoded and decoded by the
// DPCM encoder in both of its builds (delqo's integer Qbit, telqo's fixed
// bit rate) and by the ADPCM encoder of mirrak, which write their outputs
// beside it.
#include "fuzz_workspace.h"

#include "codec/adpcm_encoder.h"
#include "codec/dpcm_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::string wave = workspace.StartInput("FUZZ.WAV", fuzz::AsText(data, size)).string();

    codec::CDpcmEncoder integer(codec::QuantisationSetting::IntegerQbit);
    integer.SetIntegerQbit(7);
    codec::CDpcmEncoder fixedRate(codec::QuantisationSetting::FixedBitRate);
    fixedRate.SetFractionalQbit(1.5f);
    for (codec::CDpcmEncoder* encoder : {&integer, &fixedRate}) {
        encoder->SetWaveFilePath(wave.c_str());
        if (encoder->EncProcess())
            encoder->DecProcess();
        encoder->ReleaseResource();
    }
    codec::CAdpcmEncoder(wave, "", "", 5).Encode();
    return 0;
}

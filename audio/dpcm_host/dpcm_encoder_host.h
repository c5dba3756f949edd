// vawen's side of the DPCM encoder libraries for one wave: loads delqo
// (integer Qbit) or telqo (fractional Qbit) from the program's DLL folder,
// hands it the wave, the Qbit and the event marks of the cue labels, runs
// it and repacks its words for the chip. The library is released and
// unloaded when the host goes, whatever happened.
#pragma once

#include "dpcm_host/dpcm_library.h"
#include "messages/host_messages.h"
#include "wave/wave_file.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vawen {

class CDpcmEncoderHost {
public:
    // `programFolder` holds DLL/ with the encoders; `logFolder` receives
    // WAVE_WARNING.LOG.
    CDpcmEncoderHost(std::string wavePath, std::filesystem::path programFolder,
                     std::filesystem::path logFolder, HostMessages& messages);
    ~CDpcmEncoderHost();
    CDpcmEncoderHost(const CDpcmEncoderHost&) = delete;
    CDpcmEncoderHost& operator=(const CDpcmEncoderHost&) = delete;

    void SetIntQbit(int qbit);
    void SetFloatQbit(float qbit);

    bool LoadEncoderLibrary();
    // Codes the wave; false after the reason was shown (or when the encoder
    // answered failure without one).
    bool Encode();
    // As Encode, keeping the whole wave as PCM and without the over-range check.
    bool EncodePcm();

    CDpcmLibrary* GetLibrary() const { return library_.get(); }
    const uint16_t* GetData() const;
    int GetSize() const;

private:
    bool Run(bool wholeWaveAsPcm);
    std::string WaveOpenFailureText(WaveOpenFailure failure) const;
    void ApplyQbit() const;
    bool LogOverRangeWarning();

    std::string wavePath_;
    std::filesystem::path programFolder_;
    std::filesystem::path logFolder_;
    HostMessages& messages_;
    float floatQbit_ = 0.0f;
    int intQbit_ = 0;
    bool integerMode_ = true;
    std::unique_ptr<CDpcmLibrary> library_;
    std::vector<EventMark> marks_;
};

} // namespace vawen

/*
 * Codes one wave with an encoder library and leaves the result in that library's buffer. The
 * caller picks the Qbit with a setter, calls Encode or EncodePcm, and then reads GetData and
 * GetSize while the object still lives. Both codings go through Run, which loads the library,
 * opens the wave for its size and cues, passes in the inputs, encodes, checks the outcome and
 * repacks the words in place. The mode set by the Qbit setter decides the library file and the
 * export signature together.
 */
#include "dpcm_host/dpcm_encoder_host.h"

#include "dpcm_host/dpcm_error_texts.h"
#include "dpcm_host/dpcm_repack.h"
#include "dpcm_host/event_marks.h"
#include "files/file_bytes.h"
#include "messages/format.h"
#include "wave/wave_file.h"

namespace vawen {

CDpcmEncoderHost::CDpcmEncoderHost(std::string wavePath, std::filesystem::path programFolder,
                                   std::filesystem::path logFolder, HostMessages& messages)
    : wavePath_(std::move(wavePath)), programFolder_(std::move(programFolder)),
      logFolder_(std::move(logFolder)), messages_(messages)
{
}

CDpcmEncoderHost::~CDpcmEncoderHost()
{
    // This runs before the members are destroyed, so the call still reaches loaded code.
    if (library_)
        library_->ReleaseResource();
}

void CDpcmEncoderHost::SetIntQbit(int qbit)
{
    // The setter called last wins, and it must come before Encode, because Run picks the library
    // by this flag.
    integerMode_ = true;
    intQbit_ = qbit;
}

void CDpcmEncoderHost::SetFloatQbit(float qbit)
{
    integerMode_ = false;
    floatQbit_ = qbit;
}

bool CDpcmEncoderHost::LoadEncoderLibrary()
{
    // The name the user is shown stays the one of the program's installation.
    const char* shownName = integerMode_ ? "DLL\\delqo.dll" : "DLL\\telqo.dll";
    std::filesystem::path path =
        platform::CompanionLibraryPath(programFolder_, integerMode_ ? "delqo.DLL" : "telqo.DLL");
    std::string error;
    library_ = CDpcmLibrary::Load(path, integerMode_, &error);
    if (!library_)
        messages_.Box(Format("Can't Find %s", shownName));
    return library_ != nullptr;
}

bool CDpcmEncoderHost::Encode()
{
    return Run(false);
}

bool CDpcmEncoderHost::EncodePcm()
{
    return Run(true);
}

const uint16_t* CDpcmEncoderHost::GetData() const
{
    return library_ ? library_->GetConvertionData() : nullptr;
}

int CDpcmEncoderHost::GetSize() const
{
    return library_ ? library_->GetConvertionSize() : 0;
}

void CDpcmEncoderHost::ApplyQbit() const
{
    if (integerMode_)
        library_->SetConvertionQbit(static_cast<int32_t>(intQbit_));
    else
        library_->SetConvertionQbit(floatQbit_);
}

std::string CDpcmEncoderHost::WaveOpenFailureText(WaveOpenFailure failure) const
{
    const char* path = wavePath_.c_str();
    switch (failure) {
    case WaveOpenFailure::Unreadable: return Format("The file %s can't open for read ...", path);
    case WaveOpenFailure::Truncated:
        return Format("The file %s is truncated: it ends before its wave header says ...", path);
    default: return Format("The file %s is not a PCM wave file ...", path);
    }
}

bool CDpcmEncoderHost::Run(bool wholeWaveAsPcm)
{
    if (!LoadEncoderLibrary())
        return false;
    CWaveFile wave;
    if (!wave.Open(wavePath_.c_str())) {
        messages_.Box(WaveOpenFailureText(wave.GetOpenFailure()));
        return false;
    }
    library_->SetWaveFilePath(wavePath_.c_str());
    ApplyQbit();
    if (wholeWaveAsPcm) {
        // The end is the data size in bytes: read as a sample index it lies
        // beyond the last sample, so the whole wave is inside the segment.
        PcmSegment whole{0, static_cast<int32_t>(wave.GetDataSize())};
        library_->SetPCMSeg(&whole, 1);
    }
    // A member holds the marks, so the array passed to the library stays valid while it encodes.
    marks_ = CollectEventMarks(&wave);
    library_->SetMarkEvent(marks_.empty() ? nullptr : marks_.data(), static_cast<int32_t>(marks_.size()));
    bool ok = library_->EncProcess() != 0;
    // A reported code fails the run even when EncProcess answered success; a failure without a
    // code returns false with no message.
    if (int code = library_->GetErrorCode()) {
        messages_.Box(DpcmErrorText(code));
        return false;
    }
    if (!ok)
        return false;
    // The over-range check is not made for PCM. Being over range is only a warning, but a false
    // answer from the logging fails the run.
    if (!wholeWaveAsPcm && library_->CheckOverCodecRang() && !LogOverRangeWarning())
        return false;
    uint16_t* words = library_->GetConvertionData();
    int32_t count = library_->GetConvertionSize();
    // A word may be repacked only once, as the shift moves the segment again: 0xF123 becomes
    // 0x3D23, and a second pass would give 0x0D23.
    for (int32_t i = 0; words && i < count; ++i)
        words[i] = RepackDpcmWord(words[i]);
    return true;
}

bool CDpcmEncoderHost::LogOverRangeWarning()
{
    std::string name = std::filesystem::path(wavePath_).filename().string();
    std::string text = Format("Warning:: %s sample difference is over range, it would induce some distortion.",
                              name.c_str()) +
                       "Recommend raising the sampling rate or reducing wave amplitude to avoid this problem.";
    return AppendWaveWarning(logFolder_, text, messages_);
}

} // namespace vawen

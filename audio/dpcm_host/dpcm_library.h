// The exports of one loaded DPCM encoder library (delqo or telqo). Every
// export that vawen calls is looked up when the library is bound, so a
// library that lacks one is refused before anything is called.
#pragma once

#include "hostif/encoder_library_exports.h"
#include "platform/shared_library.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vawen {

class CDpcmLibrary {
public:
    // Null, with the reason in *error, when the library can't be loaded
    // or lacks an export. `integerQbit` selects delqo's SetConvertionQbit
    // signature, else telqo's.
    static std::unique_ptr<CDpcmLibrary> Load(const std::filesystem::path& path, bool integerQbit,
                                              std::string* error);

    void SetWaveFilePath(const char* path) const { setWaveFilePath_(path); }
    void SetConvertionQbit(int32_t qbit) const { setIntQbit_(qbit); }
    void SetConvertionQbit(float qbit) const { setFloatQbit_(qbit); }
    void SetPCMSeg(const PcmSegment* ranges, int32_t count) const { setPcmSeg_(ranges, count); }
    void SetMarkEvent(const EventMark* marks, int32_t count) const { setMarkEvent_(marks, count); }
    uint8_t EncProcess() const { return encProcess_(); }
    int32_t GetErrorCode() const { return getErrorCode_(); }
    uint16_t CheckOverCodecRang() const { return checkOverCodecRang_(); }
    uint16_t* GetConvertionData() const { return getConvertionData_(); }
    int32_t GetConvertionSize() const { return getConvertionSize_(); }
    int32_t GetWarningMsgSize() const { return getWarningMsgSize_(); }
    uint8_t GetWarningMessage(char** buffers) const { return getWarningMessage_(buffers); }
    void ReleaseResource() const { releaseResource_(); }

private:
    explicit CDpcmLibrary(std::unique_ptr<platform::SharedLibrary> library)
        : library_(std::move(library)) {}
    bool Bind(bool integerQbit, std::string* missing);

    std::unique_ptr<platform::SharedLibrary> library_;
    DpcmSetWaveFilePath setWaveFilePath_ = nullptr;
    DelqoSetConvertionQbit setIntQbit_ = nullptr;
    TelqoSetConvertionQbit setFloatQbit_ = nullptr;
    DpcmSetPCMSeg setPcmSeg_ = nullptr;
    DpcmSetMarkEvent setMarkEvent_ = nullptr;
    DpcmEncProcess encProcess_ = nullptr;
    DpcmGetErrorCode getErrorCode_ = nullptr;
    DpcmCheckOverCodecRang checkOverCodecRang_ = nullptr;
    DpcmGetConvertionData getConvertionData_ = nullptr;
    DpcmGetConvertionSize getConvertionSize_ = nullptr;
    DpcmGetWarningMsgSize getWarningMsgSize_ = nullptr;
    DpcmGetWarningMessage getWarningMessage_ = nullptr;
    DpcmReleaseResource releaseResource_ = nullptr;
};

} // namespace vawen

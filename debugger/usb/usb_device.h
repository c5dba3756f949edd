// One USB device of the ICE's maker, reached through pelcon: binds the
// library's seven functions, finds the wanted device by a short
// identification exchange, holds its named lock so that no second program
// instance opens it, and writes and reads raw buffers with time-outs. The
// object never shows a message: it answers false and keeps the text.
// One object for the whole run; its callers make one call at a time.
#pragma once

#include "hostif/pelcon.h"
#include "usb/device_lock.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class SharedLibrary;
}

namespace debugger {

// The device kind the ICE link asks for; its identification reply is 0x0A.
inline constexpr int32_t kIceDeviceKind = 6;

inline constexpr const char* kPelconMissingText = "Can't find USB pelcon.DLL, please check again !!!";
inline constexpr const char* kPelconBindText = "Init pelcon Function Failed!";
inline constexpr const char* kNoIceDeviceText = "Error: Can't Find ICE Device. Please Check it, or try it again!";
inline constexpr const char* kIceInUseText =
    "Error: The ICE is in use by another program. Please end its debugging there, or try it again!";

// The lock file of an ICE (or its folder) could not be made: the path and the system's reason.
std::string IceLockFailureText(const DeviceLockRefusal& refusal);

class UsbDevice {
public:
    UsbDevice();
    ~UsbDevice();
    UsbDevice(const UsbDevice&) = delete;
    UsbDevice& operator=(const UsbDevice&) = delete;

    // Enumerates the devices and takes the first of the wanted kind whose
    // lock is free; answers whether one was taken.
    bool OpenDevice();
    // The last enumeration took no device but skipped one whose lock another
    // program (or another object here) holds.
    bool InUseElsewhere() const { return inUseElsewhere_; }
    // The last enumeration took no device, nor skipped one held elsewhere,
    // because the lock file of one could not be made: IceLockFailureText;
    // empty otherwise.
    const std::string& LockFailure() const { return lockFailure_; }
    // Opens when not open or never opened yet; a device that left the
    // enumeration is closed first, so that a removed ICE is looked for again.
    bool IsOpen();
    void SetDeviceKind(int32_t kind) { deviceKind_ = kind; }
    // Releases the lock; the device is closed. Answers true.
    bool Close();
    // Loads pelcon from `library` and binds its functions, then opens the
    // device (true also when none was found). False for device kind 0.
    bool Load(const std::filesystem::path& library);
    bool IsLoaded() const { return module_ != nullptr; }
    // Time-out 0 for more than 64 bytes, else 1000 ms.
    bool Write(const uint8_t* buffer, size_t length);
    bool Read(uint8_t* buffer, size_t length);
    const std::string& GetErrorText() const { return errorText_; }
    void SetErrorText(std::string text) { errorText_ = std::move(text); }
    const std::string& GetDeviceName() const { return deviceName_; }
    bool OpenNamedMutex(std::string_view deviceName);
    void SetTimeout(unsigned long milliseconds);
    // Sends [0x1B, 0 ...] (64 bytes) and answers the byte read back.
    uint8_t QueryStatusByte();
    // The identity register (read number 0x80) by the register-read frames.
    uint8_t ReadDeviceId();
    // Sends [0x0A, 0x01, 0 ...] and answers whether the first 16-bit word of
    // the 64 bytes read back is above 7.
    bool CheckFirmware();
    // Device kind 0, no library, no lock, never opened, no error text.
    void ResetState();
    // Why the loaded library's ICE does not run programs of the chip type
    // `cpuType`, when it says so; empty otherwise, and from a library that
    // cannot be asked (only the stand-in answers).
    std::string ChipRefusal(const std::string& cpuType) const;

private:
    struct Functions {
        PelconWriteOutFunction writeOut = nullptr;
        PelconReadInFunction readIn = nullptr;
        PelconSetAccessTimeoutFunction setAccessTimeout = nullptr;
        PelconEnumDevicesFunction enumDevices = nullptr;
        PelconGetDeviceNameFunction getDeviceName = nullptr;
        PelconGetLastErrorCodeFunction getLastErrorCode = nullptr;
        PelconGetLastErrorMsgFunction getLastErrorMsg = nullptr;
        PelconSimChipRefusalFunction chipRefusal = nullptr; // optional
    };

    std::string EnumeratedName(int index) const;
    bool StillPresent() const;
    // Whether the device answering `reply` to the identification is of the wanted kind.
    bool TakesDevice(uint8_t reply, const uint8_t* frame);
    // A transfer of the identification, which only loses the reply on failure.
    bool Exchange(const uint8_t* frame, size_t frameLength, uint8_t* reply, size_t replyLength);
    // The open check and the time-out of a transfer of `length` bytes.
    bool BeginTransfer(size_t length);
    // Keeps pelcon's text of a failed transfer.
    bool EndTransfer(bool done);

    Functions pelcon_;
    int32_t deviceKind_ = 0;
    bool open_ = false;
    std::unique_ptr<platform::SharedLibrary> module_;
    std::unique_ptr<DeviceLock> lock_;
    std::string deviceName_;
    DeviceLockRefusal lockRefusal_; // of the last OpenNamedMutex
    bool inUseElsewhere_ = false;
    std::string lockFailure_;
    bool firstOpen_ = true;
    std::string errorText_;
};

} // namespace debugger

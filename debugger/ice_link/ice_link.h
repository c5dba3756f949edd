// The ICE link: loads pelcon on demand, keeps the USB ICE connected and
// turns the emulator's operations into the link's short frames (register
// writes and reads, raw commands, block reads of the data space and of code
// words, indirect writes, the download). Operations answer true on success;
// a failure keeps its text (LastError) and shows nothing, but for a pelcon
// that cannot be bound, a wrong device identity and a failed download
// compare. Each whole exchange holds the link's lock, so the session, run
// and GUI threads never interleave their frames.
#pragma once

#include "hostif/ice_link_frames.h"
#include "ice_link/ice_run_window.h"
#include "session/debug_run_state.h"
#include "usb/usb_device.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
class SharedLibrary;
}

namespace debugger {

inline constexpr int kIceNotConnected = -1;
inline constexpr int kIceOverUsb = 4;

inline constexpr const char* kPelconNotFoundText = "Can't find USB pelcon.DLL ,please check again !!!";
inline constexpr const char* kDownloadFailedText = "Download Internal SRAM Fail!!!";

class IceLink {
public:
    // `run` and `runWindow` outlive the link.
    IceLink(DebugRunState& run, IceRunWindow& runWindow);
    ~IceLink();
    IceLink(const IceLink&) = delete;
    IceLink& operator=(const IceLink&) = delete;

    // Sets usbIceConnected (also when it fails), loads pelcon when needed and
    // asks the device whether it is open; pelcon is freed when it is not.
    bool LoadUsbLibrary();
    // A fresh LoadUsbLibrary; answers whether the interface state is 4 then.
    bool EnsureConnected();
    bool PelconLoaded() const;
    int InterfaceState() const { return interfaceState_; }

    bool SendPacket(const uint8_t* buffer, size_t length);
    bool ReceivePacket(uint8_t* buffer, size_t length);

    // 1..4 bytes, most significant first.
    bool WriteRegister(uint8_t number, uint32_t value, int bytes);
    // `readNumber` is ICE_READ_NUMBER + the register; the value is untouched on failure.
    bool ReadRegister(uint8_t readNumber, uint32_t* value, int bytes);
    bool RawCommand(uint8_t code);
    // Data-space bytes [start, start + count); refused without a transfer past 255.
    bool ReadRegisterBlock(uint32_t start, uint8_t* buffer, uint32_t count);
    // Code words, high byte first; no operation of the program sends it.
    bool ReadRomBlock(uint32_t address, uint16_t* words, uint32_t count);
    // One data-space byte through the indirect-write registers.
    bool WriteRamByte(uint32_t address, uint32_t value);

    bool ResetTarget();
    // Shows the two identity messages when the ICE is not the expected one.
    bool CheckDeviceId();
    bool ReadPc(uint32_t* pc);
    // Whole frames of 31 words in one transfer, the rest word by word; a
    // failed transfer or a compare error fails it.
    bool DownloadCode(const uint16_t* words, size_t count);

    bool SetHalt(bool on);
    bool SetRunEnable(bool on);
    bool SetStepMode(bool on);
    bool SetResetLine(bool on);
    bool SetEventFlag(bool on);
    // Nothing when the register could not be read.
    std::optional<bool> IsStopped();
    std::optional<bool> ResetSeen();
    std::optional<bool> EventFlagSet();

    bool SetBreakRegister(uint32_t address, int k);
    bool ClearBreakRegister(int k);
    // The program counter as five nibbles in data-space bytes 0x80..0x84.
    bool WritePcNibbles(uint32_t address);
    bool ReadPcNibbles(uint32_t* address);

    std::string LastError() const;
    void SetLastError(std::string text);
    UsbDevice& Device() { return device_; }
    // The last connect found the ICE held by another program.
    bool DeviceInUseElsewhere() const;
    // The last connect could not make the ICE's lock file: why; empty otherwise.
    std::string DeviceLockFailure() const;
    // Why the attached ICE does not run programs of the chip type `cpuType`,
    // when its library says so (UsbDevice::ChipRefusal); empty otherwise.
    std::string ChipRefusal(const std::string& cpuType) const;

private:
    using ExchangeGuard = std::lock_guard<std::recursive_mutex>;

    bool Fail(std::string text);
    // Reads register `number`, changes `mask` and writes it back.
    bool ChangeBit(uint8_t number, uint8_t mask, bool on);
    std::optional<bool> TestBit(uint8_t number, uint8_t mask);
    bool SendDownloadFrames(const uint16_t* words, size_t frames);

    DebugRunState& run_;
    IceRunWindow& runWindow_;
    mutable std::recursive_mutex exchange_;
    UsbDevice device_;
    std::unique_ptr<platform::SharedLibrary> pelcon_;
    std::atomic<int> interfaceState_{kIceNotConnected};
    std::string lastError_;
    int compareErrors_ = 0; // downloads whose compare failed, in this run
};

} // namespace debugger

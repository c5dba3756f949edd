/*
 * Builds the link's frames and carries them to the USB device. Register operations end in
 * WriteRegister and ReadRegister, which go through SendPacket and ReceivePacket; these check the
 * connection at each packet and load the library again when it was freed. Register numbers and
 * values travel with their bits reversed, while raw commands and block reads go as they are. The
 * lock is recursive because operations that hold it call others that take it again.
 */
#include "ice_link/ice_link.h"

#include "paths/app_message.h"
#include "platform/paths.h"
#include "platform/shared_library.h"
#include "usb/bit_order.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace debugger {
namespace {

constexpr auto kReadReplyPause = std::chrono::milliseconds(5);
constexpr auto kResetPause = std::chrono::milliseconds(100);
constexpr uint8_t kRawResetOff = 0;

} // namespace

IceLink::IceLink(DebugRunState& run, IceRunWindow& runWindow) : run_(run), runWindow_(runWindow) {}

// Defined here because the header only forward-declares SharedLibrary, and the unique_ptr needs
// the complete type to delete it.
IceLink::~IceLink() = default;

// Takes no lock: its callers hold it already. The constant false lets them write "return
// Fail(...)" or "transfer || Fail(...)".
bool IceLink::Fail(std::string text)
{
    lastError_ = std::move(text);
    return false;
}

std::string IceLink::LastError() const
{
    ExchangeGuard guard(exchange_);
    return lastError_;
}

void IceLink::SetLastError(std::string text)
{
    ExchangeGuard guard(exchange_);
    lastError_ = std::move(text);
}

bool IceLink::DeviceInUseElsewhere() const
{
    ExchangeGuard guard(exchange_);
    return device_.InUseElsewhere();
}

std::string IceLink::DeviceLockFailure() const
{
    ExchangeGuard guard(exchange_);
    return device_.LockFailure();
}

std::string IceLink::ChipRefusal(const std::string& cpuType) const
{
    ExchangeGuard guard(exchange_);
    return device_.ChipRefusal(cpuType);
}

bool IceLink::PelconLoaded() const
{
    ExchangeGuard guard(exchange_);
    return pelcon_ != nullptr;
}

bool IceLink::LoadUsbLibrary()
{
    ExchangeGuard guard(exchange_);
    run_.usbIceConnected = 1;
    if (!pelcon_) {
        const std::filesystem::path path = platform::CompanionLibraryPath(platform::ProgramFolder(), "pelcon.DLL");
        std::string reason;
        pelcon_ = platform::SharedLibrary::Open(path, &reason);
        if (!pelcon_)
            return Fail(kPelconNotFoundText);
        device_.SetDeviceKind(kIceDeviceKind);
        if (!device_.Load(path)) {
            shell::AppMessageBox(device_.GetErrorText(), platform::kMsgIconQuestion);
            return false;
        }
    }
    // Asked at each call, also when the library was loaded earlier. Freeing pelcon_ makes the next
    // call start again from Open.
    if (!device_.IsOpen()) {
        pelcon_.reset();
        return false;
    }
    return true;
}

bool IceLink::EnsureConnected()
{
    ExchangeGuard guard(exchange_);
    // Set back first, so that a failed load leaves the state at not connected. The state is atomic
    // because InterfaceState() reads it without the lock.
    interfaceState_ = kIceNotConnected;
    if (LoadUsbLibrary())
        interfaceState_ = kIceOverUsb;
    return interfaceState_ != kIceNotConnected;
}

bool IceLink::SendPacket(const uint8_t* buffer, size_t length)
{
    ExchangeGuard guard(exchange_);
    if (!EnsureConnected())
        return false;
    return device_.Write(buffer, length) || Fail(device_.GetErrorText());
}

bool IceLink::ReceivePacket(uint8_t* buffer, size_t length)
{
    ExchangeGuard guard(exchange_);
    if (!EnsureConnected())
        return false;
    return device_.Read(buffer, length) || Fail(device_.GetErrorText());
}

bool IceLink::WriteRegister(uint8_t number, uint32_t value, int bytes)
{
    if (bytes < 1 || bytes > 4)
        return false;
    // The length, sent twice, counts the register number and the value bytes. Writing 0x0201 to
    // register 0x12 in 2 bytes sends 03 03 03 48 40 80: 0x48 is 0x12 reversed, 0x40 and 0x80 are
    // 0x02 and 0x01.
    uint8_t frame[8] = {ICE_FRAME_REGISTER, static_cast<uint8_t>(bytes + 1), static_cast<uint8_t>(bytes + 1),
                        ReverseBits(number)};
    for (int i = 0; i < bytes; ++i)
        frame[4 + i] = ReverseBits(static_cast<uint8_t>(value >> 8 * (bytes - 1 - i)));
    return SendPacket(frame, 4 + size_t(bytes));
}

bool IceLink::ReadRegister(uint8_t readNumber, uint32_t* value, int bytes)
{
    if (bytes < 1 || bytes > 4)
        return false;
    // Held from the select to the reply: a select by another thread in between would change which
    // register the reply belongs to.
    ExchangeGuard guard(exchange_);
    const uint8_t select[ICE_FRAME_BYTES] = {ICE_FRAME_REGISTER, 0x01, 0x01, ReverseBits(readNumber)};
    if (!SendPacket(select, sizeof select))
        return false;
    std::this_thread::sleep_for(kReadReplyPause);
    const uint8_t fetch[ICE_FRAME_BYTES] = {ICE_FRAME_READ_REPLY, static_cast<uint8_t>(bytes)};
    uint8_t reply[ICE_REGISTER_REPLY_BYTES] = {};
    if (!SendPacket(fetch, sizeof fetch) || !ReceivePacket(reply, sizeof reply))
        return false;
    uint32_t read = 0;
    // The first byte is the most significant: a reply of 48 80 gives 0x12, then 0x1201. The
    // caller's value is stored after the loop, so a failed transfer leaves it alone.
    for (int i = 0; i < bytes; ++i)
        read = read << 8 | ReverseBits(reply[i]);
    *value = read;
    return true;
}

bool IceLink::RawCommand(uint8_t code)
{
    const uint8_t frame[2] = {ICE_FRAME_RAW_COMMAND, code};
    return SendPacket(frame, sizeof frame);
}

bool IceLink::ReadRegisterBlock(uint32_t start, uint8_t* buffer, uint32_t count)
{
    if (start + count > ICE_DATA_SPACE_END)
        return false;
    ExchangeGuard guard(exchange_);
    // Start and count have one byte each in the frame, and the data comes back without bit
    // reversal.
    const uint8_t frame[3] = {ICE_FRAME_DATA_BLOCK, static_cast<uint8_t>(start), static_cast<uint8_t>(count)};
    return SendPacket(frame, sizeof frame) && ReceivePacket(buffer, count);
}

bool IceLink::ReadRomBlock(uint32_t address, uint16_t* words, uint32_t count)
{
    ExchangeGuard guard(exchange_);
    const uint8_t frame[7] = {ICE_FRAME_CODE_BLOCK,
                              static_cast<uint8_t>(address >> 16), static_cast<uint8_t>(address >> 8),
                              static_cast<uint8_t>(address),
                              static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 8),
                              static_cast<uint8_t>(count)};
    // The count in the frame is in words, the reply in bytes, two for each word: 02 01 becomes
    // 0x0201.
    std::vector<uint8_t> bytes(size_t(count) * 2);
    if (!SendPacket(frame, sizeof frame) || !ReceivePacket(bytes.data(), bytes.size()))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        words[i] = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    return true;
}

bool IceLink::ResetTarget()
{
    // Held through both pauses, so other threads' exchanges wait at least 200 ms, plus 5 ms for
    // each register read. DownloadCode calls this with the lock already held.
    ExchangeGuard guard(exchange_);
    if (!RawCommand(ICE_RAW_RESET) || !RawCommand(kRawResetOff))
        return false;
    std::this_thread::sleep_for(kResetPause);
    uint32_t resetControl = 0;
    if (!ReadRegister(ICE_READ_NUMBER | ICE_REG_RESET_CONTROL, &resetControl, 1)
        || !WriteRegister(ICE_REG_RESET_CONTROL, resetControl, 1) || !SetHalt(true)
        || !WriteRegister(ICE_REG_DOWNLOAD_CONTROL, 0, 1) || !WriteRegister(ICE_REG_DOWNLOAD_ADDRESS, 0, 3)
        || !SetResetLine(true) || !SetResetLine(false))
        return false;
    std::this_thread::sleep_for(kResetPause);
    return WriteRegister(ICE_REG_EVENT_CONTROL, 0, 1);
}

bool IceLink::CheckDeviceId()
{
    uint32_t identity = 0;
    // A failed read ends without a message here; the two messages are for an identity that was
    // read and is wrong.
    if (!ReadRegister(ICE_READ_NUMBER | ICE_REG_IDENTITY, &identity, 1))
        return false;
    if (identity == ICE_IDENTITY_VALUE)
        return true;
    char text[64];
    std::snprintf(text, sizeof text, "Device ID is Invalid : 0x%X", identity);
    shell::AppMessageBox(text);
    shell::AppMessageBox("Link ICE Interface Fail ,Please Use Hardware Chip Reset !!!");
    return false;
}

bool IceLink::ReadPc(uint32_t* pc)
{
    return ReadRegister(ICE_READ_NUMBER | ICE_REG_PROGRAM_COUNTER, pc, 3);
}

bool IceLink::ChangeBit(uint8_t number, uint8_t mask, bool on)
{
    // Covers the read and the write: a change by another thread in between would be overwritten
    // with the old bits. With mask 0x10 and a value of 0x30, off writes 0x20.
    ExchangeGuard guard(exchange_);
    uint32_t value = 0;
    if (!ReadRegister(ICE_READ_NUMBER | number, &value, 1))
        return false;
    return WriteRegister(number, on ? value | mask : value & ~uint32_t(mask), 1);
}

std::optional<bool> IceLink::TestBit(uint8_t number, uint8_t mask)
{
    uint32_t value = 0;
    // An empty result means the read failed, not that the bit is clear, so callers must check for
    // a value before they use it.
    if (!ReadRegister(ICE_READ_NUMBER | number, &value, 1))
        return std::nullopt;
    return (value & mask) != 0;
}

bool IceLink::SetResetLine(bool on)
{
    return ChangeBit(ICE_REG_RESET_CONTROL, ICE_RESET_LINE, on);
}

std::optional<bool> IceLink::ResetSeen()
{
    // Reads back the same bit that SetResetLine changes.
    return TestBit(ICE_REG_RESET_CONTROL, ICE_RESET_LINE);
}

} // namespace debugger

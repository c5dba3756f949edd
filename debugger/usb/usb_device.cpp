/*
 * Finds one USB device of the wanted kind through function pointers bound from pelcon, and moves
 * raw buffers to and from it. The kind must be set before Load, which binds the library and makes
 * the first search. Each Write or Read first goes through IsOpen, which enumerates again, drops a
 * device that has gone and searches anew when none is open. A search takes a device's lock before
 * sending it anything and keeps the lock only if the answers fit the kind. The outcome of the last
 * search decides which error text a refused transfer leaves.
 */
#include "usb/usb_device.h"

#include "platform/shared_library.h"
#include "usb/bit_order.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace debugger {
namespace {

constexpr size_t kLongestTimedTransfer = 64;
constexpr unsigned long kTransferTimeoutMs = 1000;
constexpr unsigned long kIdentificationTimeoutMs = 500;

constexpr int32_t kKindAskingWithFlag = 7; // its identification frame carries 0x40

// (first reply byte, device kind) pairs that take a device.
struct KindAnswer {
    uint8_t reply;
    int32_t kind;
};
// Reply and kind are matched as a pair, since one reply can serve several kinds: 0x10 takes a
// device for kind 4 or 5, but not for kind 3.
constexpr KindAnswer kNonzeroAnswers[] = {{0x01, 3}, {0x10, 4}, {0x10, 5}, {ICE_IDENTIFICATION_REPLY, kIceDeviceKind}};
constexpr KindAnswer kSecondAnswers[] = {{0x00, 7}, {0x01, 1}, {0x11, 1}, {0x01, 2}, {0x51, 8}};
constexpr uint8_t kFirmwareQueryReply = 0x51;

template <size_t N> bool Answers(const KindAnswer (&answers)[N], uint8_t reply, int32_t kind)
{
    for (const KindAnswer& answer : answers)
        if (answer.reply == reply && answer.kind == kind)
            return true;
    return false;
}

} // namespace

std::string IceLockFailureText(const DeviceLockRefusal& refusal)
{
    return "The lock file of the ICE cannot be made: " + refusal.path.string() + ": " + refusal.reason +
           ". Please check that path, and try again!";
}

UsbDevice::UsbDevice()
{
    ResetState();
}

UsbDevice::~UsbDevice()
{
    Close();
}

void UsbDevice::ResetState()
{
    // The pointers lead into the library, so they are cleared before the module is released.
    pelcon_ = {};
    deviceKind_ = 0;
    open_ = false;
    lock_.reset();
    module_.reset();
    firstOpen_ = true;
    errorText_.clear();
}

bool UsbDevice::Close()
{
    lock_.reset();
    open_ = false;
    return true;
}

bool UsbDevice::Load(const std::filesystem::path& library)
{
    if (deviceKind_ == 0)
        return false;
    // Once a library is bound, a further call answers true without looking at `library` or
    // searching for a device.
    if (module_)
        return true;
    std::string reason;
    std::unique_ptr<platform::SharedLibrary> module = platform::SharedLibrary::Open(library, &reason);
    if (!module) {
        errorText_ = kPelconMissingText;
        return false;
    }
    // Bound into a local first: pelcon_ changes only when all seven required functions are there,
    // so it never holds a partial set or pointers into a library that is dropped on failure.
    Functions bound;
    bound.writeOut = module->Get<PelconWriteOutFunction>(PELCON_WRITE_OUT);
    bound.readIn = module->Get<PelconReadInFunction>(PELCON_READ_IN);
    bound.setAccessTimeout = module->Get<PelconSetAccessTimeoutFunction>(PELCON_SET_ACCESS_TIMEOUT);
    bound.enumDevices = module->Get<PelconEnumDevicesFunction>(PELCON_ENUM_DEVICES);
    bound.getDeviceName = module->Get<PelconGetDeviceNameFunction>(PELCON_GET_DEVICE_NAME);
    bound.getLastErrorCode = module->Get<PelconGetLastErrorCodeFunction>(PELCON_GET_LAST_ERROR_CODE);
    bound.getLastErrorMsg = module->Get<PelconGetLastErrorMsgFunction>(PELCON_GET_LAST_ERROR_MSG);
    if (!bound.writeOut || !bound.readIn || !bound.setAccessTimeout || !bound.enumDevices || !bound.getDeviceName
        || !bound.getLastErrorCode || !bound.getLastErrorMsg) {
        // Not kept: a later Load must not find a library it cannot call.
        errorText_ = kPelconBindText;
        return false;
    }
    // Optional, so a null result does not fail the load; ChipRefusal checks the pointer before
    // each call.
    bound.chipRefusal = module->Get<PelconSimChipRefusalFunction>(PELCON_SIM_CHIP_REFUSAL);
    pelcon_ = bound;
    module_ = std::move(module);
    Close();
    OpenDevice();
    return true;
}

std::string UsbDevice::ChipRefusal(const std::string& cpuType) const
{
    const char* refusal = pelcon_.chipRefusal ? pelcon_.chipRefusal(cpuType.c_str()) : nullptr;
    return refusal ? refusal : "";
}

std::string UsbDevice::EnumeratedName(int index) const
{
    const char* name = pelcon_.getDeviceName(index);
    return name ? name : "";
}

bool UsbDevice::StillPresent() const
{
    // Needs a bound library. IsOpen calls it only while open_ is set, which a search without one
    // cannot do.
    const int count = pelcon_.enumDevices();
    for (int i = 0; i < count; ++i)
        if (EnumeratedName(i) == deviceName_)
            return true;
    return false;
}

bool UsbDevice::OpenNamedMutex(std::string_view deviceName)
{
    // Take runs before the assignment releases a lock already held here, so OpenDevice calls Close
    // before each attempt.
    lock_ = DeviceLock::Take(deviceName, &lockRefusal_);
    return lock_ != nullptr;
}

void UsbDevice::SetTimeout(unsigned long milliseconds)
{
    if (pelcon_.setAccessTimeout)
        pelcon_.setAccessTimeout(milliseconds);
}

bool UsbDevice::Exchange(const uint8_t* frame, size_t frameLength, uint8_t* reply, size_t replyLength)
{
    // Zeroed first, so after a failed write or read the callers that ignore the result see a zero
    // reply instead of stale bytes. A failed write skips the read.
    std::memset(reply, 0, replyLength);
    return pelcon_.writeOut(deviceName_.c_str(), frame, frameLength)
        && pelcon_.readIn(deviceName_.c_str(), reply, replyLength);
}

uint8_t UsbDevice::QueryStatusByte()
{
    const uint8_t frame[ICE_FRAME_BYTES] = {ICE_FRAME_STATUS};
    uint8_t status = 0;
    Exchange(frame, sizeof frame, &status, 1);
    return status;
}

bool UsbDevice::CheckFirmware()
{
    const uint8_t frame[ICE_FRAME_BYTES] = {ICE_FRAME_IDENTIFY, 0x01};
    uint8_t reply[ICE_FRAME_BYTES];
    Exchange(frame, sizeof frame, reply, sizeof reply);
    // The word is low byte first: 08 00 reads as 8 and answers true, 07 00 reads as 7 and answers
    // false.
    return (reply[0] | reply[1] << 8) > 7;
}

uint8_t UsbDevice::ReadDeviceId()
{
    // The register number goes out through ReverseBits and the answer comes back through it, so
    // both cross the wire in the opposite bit order.
    const uint8_t select[ICE_FRAME_BYTES] = {ICE_FRAME_REGISTER, 0x01, 0x01, ReverseBits(ICE_READ_NUMBER | ICE_REG_IDENTITY)};
    const uint8_t fetch[ICE_FRAME_BYTES] = {ICE_FRAME_READ_REPLY, 0x01};
    uint8_t reply[ICE_REGISTER_REPLY_BYTES] = {};
    // One pointer check is enough: Load binds all required functions together, so readIn is
    // present whenever writeOut is.
    if (!pelcon_.writeOut || !pelcon_.writeOut(deviceName_.c_str(), select, sizeof select))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Exchange(fetch, sizeof fetch, reply, sizeof reply);
    return ReverseBits(reply[0]);
}

bool UsbDevice::TakesDevice(uint8_t reply, const uint8_t* frame)
{
    // A nonzero first byte is final. Only a zero asks the same frame a second time, and the second
    // table has no row for kind 6, so an ICE must answer at once.
    if (reply != 0)
        return Answers(kNonzeroAnswers, reply, deviceKind_);
    uint8_t second = 0;
    Exchange(frame, ICE_FRAME_BYTES, &second, 1);
    if (Answers(kSecondAnswers, second, deviceKind_))
        return true;
    if (second != kFirmwareQueryReply || (deviceKind_ != 5 && deviceKind_ != 2))
        return false;
    // For kinds 5 and 2 answering 0x51, a firmware word of 7 or less takes the device at once.
    // Above 7 the status byte decides: 3 for kind 5, 1 or 2 for kind 2.
    if (!CheckFirmware())
        return true;
    const uint8_t status = QueryStatusByte();
    return deviceKind_ == 5 ? status == 3 : status == 2 || status == 1;
}

bool UsbDevice::OpenDevice()
{
    uint8_t frame[ICE_FRAME_BYTES] = {ICE_FRAME_IDENTIFY, static_cast<uint8_t>(deviceKind_ == kKindAskingWithFlag ? 0x40 : 0)};
    SetTimeout(kIdentificationTimeoutMs);
    bool taken = false;
    bool skippedHeld = false;
    std::string lockFailure;
    const int count = pelcon_.enumDevices ? pelcon_.enumDevices() : 0;
    for (int i = 0; i < count && !taken; ++i) {
        Close();
        deviceName_ = EnumeratedName(i);
        if (!OpenNamedMutex(deviceName_)) {
            // A held lock and a lock file that cannot be made are kept apart, and of several
            // failures the first one's text stays. Either way the search goes on with the next
            // device.
            skippedHeld = skippedHeld || lockRefusal_.heldElsewhere;
            if (!lockRefusal_.heldElsewhere && lockFailure.empty())
                lockFailure = IceLockFailureText(lockRefusal_);
            continue;
        }
        uint8_t reply[ICE_REGISTER_REPLY_BYTES];
        Exchange(frame, sizeof frame, reply, sizeof reply);
        taken = TakesDevice(reply[0], frame);
        if (!taken)
            Close(); // a device of another kind keeps no lock of ours
    }
    open_ = taken;
    inUseElsewhere_ = !taken && skippedHeld;
    // A held device outranks a lock failure: if the first device is held and the second has no
    // usable lock file, only the in-use answer remains.
    lockFailure_ = taken || inUseElsewhere_ ? std::string() : std::move(lockFailure);
    if (open_)
        firstOpen_ = false;
    SetTimeout(0);
    return open_;
}

bool UsbDevice::IsOpen()
{
    if (open_ && !StillPresent())
        Close();
    if (!open_ || firstOpen_)
        OpenDevice();
    return open_;
}

bool UsbDevice::BeginTransfer(size_t length)
{
    if (!IsOpen()) {
        errorText_ = inUseElsewhere_ ? kIceInUseText : !lockFailure_.empty() ? lockFailure_ : kNoIceDeviceText;
        return false;
    }
    // 64 bytes still run with 1000 ms; 65 run with 0. This is set before every transfer because a
    // search leaves the time-out at 0.
    SetTimeout(length > kLongestTimedTransfer ? 0 : kTransferTimeoutMs);
    return true;
}

bool UsbDevice::EndTransfer(bool done)
{
    // Success leaves an earlier text in place, so GetErrorText describes this transfer only after
    // a false answer.
    if (!done) {
        const char* text = pelcon_.getLastErrorMsg();
        errorText_ = text ? text : "";
    }
    return done;
}

bool UsbDevice::Write(const uint8_t* buffer, size_t length)
{
    // When BeginTransfer refuses, EndTransfer does not run, so the text about the missing or held
    // ICE is not replaced by pelcon's. The refusal also keeps a null writeOut from being called
    // when no library is loaded.
    return BeginTransfer(length) && EndTransfer(pelcon_.writeOut(deviceName_.c_str(), buffer, length));
}

bool UsbDevice::Read(uint8_t* buffer, size_t length)
{
    return BeginTransfer(length) && EndTransfer(pelcon_.readIn(deviceName_.c_str(), buffer, length));
}

} // namespace debugger

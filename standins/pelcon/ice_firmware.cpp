#include "ice_firmware.h"

#include "hostif/pelcon.h"

#include <algorithm>

namespace pelcon_sim {
namespace {

constexpr size_t kFrameBytes = 64;
constexpr size_t kWordsPerFrame = 31;
constexpr size_t kRegisterReplyBytes = 16;
constexpr int kInstructionsPerPoll = 100;
constexpr uint32_t kDataSpaceEnd = 255;

enum Register : uint8_t {
    kIdentity = 0x00,
    kRunControl = 0x02,
    kResetControl = 0x04,
    kProgramCounter = 0x0E,
    kDownloadControl = 0x10,
    kDownloadAddress = 0x11,
    kDownloadWord = 0x12,
    kIndirectSelect = 0x20,
    kIndirectAddress = 0x21,
    kIndirectValue = 0x22,
    kFirstBreakpoint = 0x40,
    kLastBreakpoint = 0x4F,
};
constexpr uint8_t kReadNumberBit = 0x80;
constexpr uint8_t kIndirectDataSpace = 7;

enum RunBits : uint8_t { kStopped = 0x01, kStep = 0x10, kRunEnable = 0x20, kHalt = 0x80 };
constexpr uint8_t kResetSeen = 0x80;
constexpr uint32_t kCompareFailed = 0x08;
constexpr uint32_t kBreakpointArmed = 0x1000000;
constexpr uint32_t kBreakpointAddress = 0xFFFFFF;

// Data-space bytes besides the RAM.
constexpr uint32_t kPcNibbles = 128;   // 128..132, most significant first
constexpr uint32_t kIoMirror = 163;    // I/O registers 0..7
constexpr uint32_t kIoMirrorCells = 8;
constexpr uint32_t kIoMirrorRam = 0x15; // RAM page 1, nibbles P0..P7
constexpr uint32_t kRowA = 175;
constexpr uint32_t kRowPcLowByte = 218;

enum FrameKind : uint8_t {
    kRegisterFrame = 0x03,
    kReadReplyFrame = 0x04,
    kDownloadFrame = 0x06,
    kCodeBlockFrame = 0x07,
    kIdentifyFrame = 0x0A,
    kDataBlockFrame = 0x0B,
    kRawCommandFrame = 0x0F,
    kStatusFrame = 0x1B,
};
constexpr uint8_t kRawReset = 1;
constexpr uint8_t kFirmwareQuery = 1;

} // namespace

bool IceFirmware::Receive(const uint8_t* bytes, size_t length)
{
    const std::vector<uint8_t>& fail = faults_.failWrite;
    if (!fail.empty() && length >= fail.size() && std::equal(fail.begin(), fail.end(), bytes))
        return false;
    if (length == 0)
        return true;
    if (bytes[0] == kDownloadFrame)
        Download(bytes, length);
    else
        Frame(bytes, length);
    return true;
}

bool IceFirmware::TakeReply(uint8_t* buffer, size_t length)
{
    if (!replyPending_)
        return false;
    std::fill(buffer, buffer + length, 0);
    std::copy_n(reply_.begin(), std::min(length, reply_.size()), buffer);
    replyPending_ = false;
    return true;
}

void IceFirmware::ResetBehindHostsBack()
{
    chip_.Reset();
    running_ = false;
    registers_[kRunControl] = 0;
    registers_[kResetControl] |= kResetSeen;
}

void IceFirmware::Download(const uint8_t* bytes, size_t length)
{
    for (size_t frame = 0; frame + kFrameBytes <= length && bytes[frame] == kDownloadFrame; frame += kFrameBytes)
        for (size_t i = 0; i < kWordsPerFrame; ++i) {
            const uint8_t* word = bytes + frame + 1 + 2 * i;
            chip_.WriteCode(downloadAddress_++, static_cast<uint16_t>(PelconReverseBits(word[0]) << 8 | PelconReverseBits(word[1])));
        }
}

void IceFirmware::Frame(const uint8_t* bytes, size_t length)
{
    switch (bytes[0]) {
    case kRegisterFrame: {
        if (length < 4 || bytes[1] != bytes[2] || bytes[1] == 0)
            return;
        const size_t width = bytes[1] - 1u;
        const uint8_t number = PelconReverseBits(bytes[3]);
        if (width == 0) {
            selectedRead_ = number;
            return;
        }
        if (width > 4 || length < 4 + width)
            return;
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value = value << 8 | PelconReverseBits(bytes[4 + i]);
        WriteRegister(number, value);
        return;
    }
    case kReadReplyFrame: {
        const size_t width = length >= 2 ? std::clamp<size_t>(bytes[1], 1, 4) : 1;
        const uint32_t value = ReadRegister(selectedRead_);
        std::vector<uint8_t> reply(kRegisterReplyBytes, 0);
        for (size_t i = 0; i < width; ++i)
            reply[i] = PelconReverseBits(static_cast<uint8_t>(value >> 8 * (width - 1 - i)));
        SetReply(std::move(reply));
        return;
    }
    case kRawCommandFrame:
        if (length >= 2 && bytes[1] == kRawReset) {
            chip_.Reset();
            running_ = false;
            registers_[kRunControl] = 0;
        }
        return;
    case kDataBlockFrame: {
        if (length < 3 || uint32_t(bytes[1]) + bytes[2] > kDataSpaceEnd)
            return;
        std::vector<uint8_t> reply;
        for (uint32_t address = bytes[1]; address < uint32_t(bytes[1]) + bytes[2]; ++address)
            reply.push_back(ReadDataByte(address));
        SetReply(std::move(reply));
        return;
    }
    case kCodeBlockFrame: {
        if (length < 7)
            return;
        const uint32_t address = uint32_t(bytes[1]) << 16 | bytes[2] << 8 | bytes[3];
        const uint32_t count = uint32_t(bytes[4]) << 16 | bytes[5] << 8 | bytes[6];
        if (count > tq40k::kCodeWords)
            return;
        std::vector<uint8_t> reply;
        for (uint32_t i = 0; i < count; ++i) {
            const uint16_t word = chip_.CodeWord(address + i);
            reply.push_back(static_cast<uint8_t>(word >> 8));
            reply.push_back(static_cast<uint8_t>(word));
        }
        SetReply(std::move(reply));
        return;
    }
    case kIdentifyFrame:
        if (length >= 2 && bytes[1] == kFirmwareQuery)
            SetReply(std::vector<uint8_t>{8, 0});
        else
            SetReply(std::vector<uint8_t>{faults_.identification});
        return;
    case kStatusFrame:
        SetReply(std::vector<uint8_t>{0});
        return;
    default:
        return; // frames the ICE does not know are dropped
    }
}

void IceFirmware::WriteRegister(uint8_t number, uint32_t value)
{
    number &= ~kReadNumberBit;
    switch (number) {
    case kIdentity:
        return;
    case kRunControl:
        RunControl(static_cast<uint8_t>(value & ~kStopped));
        return;
    case kProgramCounter:
        chip_.SetPc(value);
        return;
    case kDownloadAddress:
        downloadAddress_ = value;
        break;
    case kDownloadWord:
        chip_.WriteCode(downloadAddress_++, static_cast<uint16_t>(value));
        return;
    case kIndirectValue:
        if (registers_[kIndirectSelect] == kIndirectDataSpace)
            WriteDataByte(registers_[kIndirectAddress] & 0xFF, static_cast<uint8_t>(value));
        break;
    default:
        break;
    }
    registers_[number] = value;
}

uint32_t IceFirmware::ReadRegister(uint8_t readNumber)
{
    const uint8_t number = readNumber & ~kReadNumberBit;
    switch (number) {
    case kIdentity:
        return faults_.identity;
    case kRunControl:
        if (running_)
            RunSlice();
        return (registers_[kRunControl] & ~uint32_t(kStopped)) | (running_ ? 0 : kStopped);
    case kProgramCounter:
        return chip_.Pc();
    case kDownloadControl:
        return registers_[number] | (faults_.compareError ? kCompareFailed : 0);
    default:
        return registers_[number];
    }
}

void IceFirmware::RunControl(uint8_t value)
{
    const uint32_t previous = registers_[kRunControl];
    registers_[kRunControl] = value;
    if (value & kHalt) {
        running_ = false;
    } else if ((value & kStep) && (previous & kHalt)) {
        running_ = false;
        chip_.Step();
        registers_[kRunControl] |= kHalt;
    } else if ((value & kRunEnable) && !(previous & kStep)) {
        if (!running_) {
            running_ = true;
            firstAfterStart_ = true;
        }
    } else {
        running_ = false;
    }
}

void IceFirmware::RunSlice()
{
    for (int i = 0; i < kInstructionsPerPoll && running_; ++i) {
        if (!firstAfterStart_ && BreakpointAt(chip_.Pc())) {
            StopByItself();
            return;
        }
        firstAfterStart_ = false;
        if (chip_.Step() == tq40k::StepResult::kHalted)
            StopByItself();
    }
}

void IceFirmware::StopByItself()
{
    running_ = false;
    registers_[kRunControl] |= kHalt;
}

bool IceFirmware::BreakpointAt(uint32_t address) const
{
    for (int k = kFirstBreakpoint; k <= kLastBreakpoint; ++k)
        if ((registers_[k] & kBreakpointArmed) && (registers_[k] & kBreakpointAddress) == address)
            return true;
    return false;
}

uint8_t IceFirmware::ReadDataByte(uint32_t address) const
{
    if (address < tq40k::kRamCells)
        return chip_.Ram(address);
    if (address >= kPcNibbles && address < kPcNibbles + 5)
        return (chip_.Pc() >> 4 * (kPcNibbles + 4 - address)) & 0xF;
    if (address >= kIoMirror && address < kIoMirror + kIoMirrorCells)
        return chip_.Ram(kIoMirrorRam + address - kIoMirror);
    if (address == kRowA)
        return chip_.A();
    if (address == kRowPcLowByte)
        return chip_.Pc() & 0xFF;
    return spareData_[address & 0xFF];
}

void IceFirmware::WriteDataByte(uint32_t address, uint8_t value)
{
    if (address < tq40k::kRamCells) {
        chip_.SetRam(address, value);
    } else if (address >= kPcNibbles && address < kPcNibbles + 5) {
        const uint32_t shift = 4 * (kPcNibbles + 4 - address);
        chip_.SetPc((chip_.Pc() & ~(0xFu << shift)) | uint32_t(value & 0xF) << shift);
    } else if (address >= kIoMirror && address < kIoMirror + kIoMirrorCells) {
        chip_.SetRam(kIoMirrorRam + address - kIoMirror, value);
    } else if (address == kRowA) {
        chip_.SetA(value);
    } else if (address == kRowPcLowByte) {
        chip_.SetPc((chip_.Pc() & ~0xFFu) | value);
    } else {
        spareData_[address & 0xFF] = value;
    }
}

} // namespace pelcon_sim

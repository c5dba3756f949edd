/*
 * Decodes the frames a host writes and plays them on the chip model and its run. Receive passes
 * download frames to Download and others to Frame, which changes registers, resets the chip or
 * prepares an answer that TakeReply hands out once. Writes to the run control and breakpoint
 * registers steer run_, and reading run control polls it, which moves a free run on. Register
 * numbers, register values and downloaded words travel with the bits of each byte reversed; data
 * and code blocks are answered in plain bit order.
 */
#include "ice_firmware.h"

#include "hostif/ice_link_frames.h"

#include <algorithm>

namespace pelcon_sim {
namespace {

// Data-space bytes besides the RAM.
constexpr uint32_t kPcNibbles = ICE_PC_NIBBLE_BYTES; // 128..132, most significant first
constexpr uint32_t kIoMirror = 163;     // I/O registers 0..7
constexpr uint32_t kIoMirrorCells = 8;
// Page 1, nibble 5 is cell 21, so data byte 163 mirrors cell 21 and byte 170 mirrors cell 28.
constexpr uint32_t kIoMirrorRam = 0x15; // RAM page 1, nibbles P0..P7
constexpr uint32_t kRowA = 175;
constexpr uint32_t kRowPcLowByte = 218;
constexpr int kBreakpoints = 16;
constexpr uint8_t kFirmwareQuery = 1;

} // namespace

bool IceFirmware::Receive(const uint8_t* bytes, size_t length)
{
    const std::vector<uint8_t>& fail = faults_.failWrite;
    // A write that begins with the configured bytes fails before it has any effect; an empty
    // pattern fails nothing.
    if (!fail.empty() && length >= fail.size() && std::equal(fail.begin(), fail.end(), bytes))
        return false;
    if (length == 0)
        return true;
    if (bytes[0] == ICE_FRAME_DOWNLOAD)
        Download(bytes, length);
    else
        Frame(bytes, length);
    return true;
}

bool IceFirmware::TakeReply(uint8_t* buffer, size_t length)
{
    if (!replyPending_)
        return false;
    // A longer request is padded with zeros. A shorter one gets the start of the reply, and the
    // rest is lost because the reply counts as taken.
    std::fill(buffer, buffer + length, 0);
    std::copy_n(reply_.begin(), std::min(length, reply_.size()), buffer);
    replyPending_ = false;
    return true;
}

// Resets the chip and leaves the reset line bit in its register, where a later register read can
// find it.
void IceFirmware::ResetBehindHostsBack()
{
    ResetChip();
    registers_[ICE_REG_RESET_CONTROL] |= ICE_RESET_LINE;
}

// Code, breakpoints and the other registers survive; only run control is cleared, so an old halt
// or step bit cannot affect the next command.
void IceFirmware::ResetChip()
{
    chip_.Reset();
    run_.Stop();
    run_.ResetCycles();
    registers_[ICE_REG_RUN_CONTROL] = 0;
}

void IceFirmware::Download(const uint8_t* bytes, size_t length)
{
    // Several frames may come in one write. The loop ends at the first incomplete frame or the
    // first one with another marker.
    for (size_t frame = 0; frame + ICE_FRAME_BYTES <= length && bytes[frame] == ICE_FRAME_DOWNLOAD; frame += ICE_FRAME_BYTES)
        for (size_t i = 0; i < ICE_WORDS_PER_DOWNLOAD_FRAME; ++i) {
            const uint8_t* word = bytes + frame + 1 + 2 * i;
            // The address runs on across frames and writes, so a host sets it once and then
            // streams the words, high byte first.
            chip_.WriteCode(downloadAddress_++, static_cast<uint16_t>(IceReverseBits(word[0]) << 8 | IceReverseBits(word[1])));
        }
}

void IceFirmware::Frame(const uint8_t* bytes, size_t length)
{
    switch (bytes[0]) {
    case ICE_FRAME_REGISTER: {
        // The count is sent twice and covers the register number plus the value bytes: 3, 3 means
        // a number and a two-byte value. Unequal or zero counts drop the frame.
        if (length < 4 || bytes[1] != bytes[2] || bytes[1] == 0)
            return;
        const size_t width = bytes[1] - 1u;
        const uint8_t number = IceReverseBits(bytes[3]);
        // A number without a value writes nothing; it selects the register that the next
        // read-reply frame returns.
        if (width == 0) {
            selectedRead_ = number;
            return;
        }
        if (width > 4 || length < 4 + width)
            return;
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value = value << 8 | IceReverseBits(bytes[4 + i]);
        WriteRegister(number, value);
        return;
    }
    case ICE_FRAME_READ_REPLY: {
        const size_t width = length >= 2 ? std::clamp<size_t>(bytes[1], 1, 4) : 1;
        const uint32_t value = ReadRegister(selectedRead_);
        std::vector<uint8_t> reply(ICE_REGISTER_REPLY_BYTES, 0);
        // The most significant requested byte goes first: 0x1234 at width 2 sends 0x12, then 0x34,
        // and at width 1 only 0x34. The rest of the reply stays zero.
        for (size_t i = 0; i < width; ++i)
            reply[i] = IceReverseBits(static_cast<uint8_t>(value >> 8 * (width - 1 - i)));
        SetReply(std::move(reply));
        return;
    }
    case ICE_FRAME_RAW_COMMAND:
        if (length >= 2 && bytes[1] == ICE_RAW_RESET)
            ResetChip();
        return;
    case ICE_FRAME_DATA_BLOCK: {
        if (length < 3 || uint32_t(bytes[1]) + bytes[2] > ICE_DATA_SPACE_END)
            return;
        std::vector<uint8_t> reply;
        for (uint32_t address = bytes[1]; address < uint32_t(bytes[1]) + bytes[2]; ++address)
            reply.push_back(ReadDataByte(address));
        SetReply(std::move(reply));
        return;
    }
    case ICE_FRAME_CODE_BLOCK: {
        if (length < 7)
            return;
        const uint32_t address = uint32_t(bytes[1]) << 16 | bytes[2] << 8 | bytes[3];
        const uint32_t count = uint32_t(bytes[4]) << 16 | bytes[5] << 8 | bytes[6];
        // Bounds the size of the reply. The address needs no check, as CodeWord answers 0 past the
        // end.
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
    case ICE_FRAME_IDENTIFY:
        if (length >= 2 && bytes[1] == kFirmwareQuery)
            SetReply(std::vector<uint8_t>{8, 0});
        else
            SetReply(std::vector<uint8_t>{faults_.identification});
        return;
    case ICE_FRAME_STATUS:
        SetReply(std::vector<uint8_t>{0});
        return;
    default:
        return; // frames the ICE does not know are dropped
    }
}

void IceFirmware::WriteRegister(uint8_t number, uint32_t value)
{
    // Read and write numbers of a register differ by this flag; without it both lead to the same
    // slot.
    number &= ~ICE_READ_NUMBER;
    switch (number) {
    case ICE_REG_IDENTITY:
    case ICE_REG_CYCLE_COUNT:
        return;
    case ICE_REG_RUN_CONTROL:
        // The stopped bit is never stored from a write; ReadRegister derives it from run_.
        RunControl(static_cast<uint8_t>(value & ~ICE_RUN_STOPPED));
        return;
    case ICE_REG_PROGRAM_COUNTER:
        chip_.SetPc(value);
        return;
    case ICE_REG_DOWNLOAD_ADDRESS:
        // The register keeps the value as written, while downloadAddress_ moves on with each word.
        downloadAddress_ = value;
        break;
    case ICE_REG_DOWNLOAD_WORD:
        chip_.WriteCode(downloadAddress_++, static_cast<uint16_t>(value));
        return;
    case ICE_REG_INDIRECT_VALUE:
        // The selector and address registers must be written before the value, since the value
        // write triggers the access.
        if (registers_[ICE_REG_INDIRECT_SELECT] == ICE_INDIRECT_DATA_SPACE)
            WriteDataByte(registers_[ICE_REG_INDIRECT_ADDRESS] & 0xFF, static_cast<uint8_t>(value));
        break;
    default:
        break;
    }
    registers_[number] = value;
    // Follows the store because ArmBreakpoints rebuilds its list from registers_.
    if (number >= ICE_REG_FIRST_BREAKPOINT && number < ICE_REG_FIRST_BREAKPOINT + kBreakpoints)
        ArmBreakpoints();
}

uint32_t IceFirmware::ReadRegister(uint8_t readNumber)
{
    const uint8_t number = readNumber & ~ICE_READ_NUMBER;
    switch (number) {
    case ICE_REG_IDENTITY:
        return faults_.identity;
    case ICE_REG_RUN_CONTROL:
        // Polling comes before Running is asked, so a breakpoint or HALT reached in this slice is
        // reported by this same read. The halt bit then stays, which lets a step follow directly.
        if (run_.Poll())
            registers_[ICE_REG_RUN_CONTROL] |= ICE_RUN_HALT;
        return (registers_[ICE_REG_RUN_CONTROL] & ~uint32_t(ICE_RUN_STOPPED)) | (run_.Running() ? 0 : ICE_RUN_STOPPED);
    case ICE_REG_PROGRAM_COUNTER:
        return chip_.Pc();
    case ICE_REG_CYCLE_COUNT:
        return run_.Cycles();
    case ICE_REG_DOWNLOAD_CONTROL:
        return registers_[number] | (faults_.compareError ? ICE_DOWNLOAD_COMPARE_FAILED : 0);
    default:
        return registers_[number];
    }
}

// Halt outranks step, and step outranks enable. A step needs the previous value to hold halt, and
// an enable directly after a step only stops the run; a second enable then starts it.
void IceFirmware::RunControl(uint8_t value)
{
    const uint32_t previous = registers_[ICE_REG_RUN_CONTROL];
    registers_[ICE_REG_RUN_CONTROL] = value;
    if (value & ICE_RUN_HALT) {
        run_.Stop();
    } else if ((value & ICE_RUN_STEP) && (previous & ICE_RUN_HALT)) {
        run_.Stop();
        run_.Step();
        // Puts halt back so that the next step command is accepted without another halt in
        // between.
        registers_[ICE_REG_RUN_CONTROL] |= ICE_RUN_HALT;
    } else if ((value & ICE_RUN_ENABLE) && !(previous & ICE_RUN_STEP)) {
        run_.Start();
    } else {
        run_.Stop();
    }
}

void IceFirmware::ArmBreakpoints()
{
    std::vector<uint32_t> armed;
    // The list is rebuilt whole, so clearing the armed bit of a register is enough to remove its
    // breakpoint.
    for (int k = ICE_REG_FIRST_BREAKPOINT; k < ICE_REG_FIRST_BREAKPOINT + kBreakpoints; ++k)
        if (registers_[k] & ICE_BREAKPOINT_ARMED)
            armed.push_back(registers_[k] & ICE_BREAKPOINT_ADDRESS);
    run_.SetBreakpoints(std::move(armed));
}

uint8_t IceFirmware::ReadDataByte(uint32_t address) const
{
    if (address < tq40k::kRamCells)
        return chip_.Ram(address);
    // With the program counter at 0x12345, byte 128 reads 1 (shift 16) and byte 132 reads 5 (shift
    // 0).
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
        // Replaces one nibble and keeps the others: writing 0xA to byte 130 turns 0x12345 into
        // 0x12A45.
        chip_.SetPc((chip_.Pc() & ~(0xFu << shift)) | uint32_t(value & 0xF) << shift);
    } else if (address >= kIoMirror && address < kIoMirror + kIoMirrorCells) {
        chip_.SetRam(kIoMirrorRam + address - kIoMirror, value);
    } else if (address == kRowA) {
        chip_.SetA(value);
    } else if (address == kRowPcLowByte) {
        // Only the low byte changes: 0x12345 with 0x80 becomes 0x12380.
        chip_.SetPc((chip_.Pc() & ~0xFFu) | value);
    } else {
        spareData_[address & 0xFF] = value;
    }
}

} // namespace pelcon_sim

/*
 * Routes target reads and writes by the top three address bits to ROM words, I/O registers, the
 * extra register words or RAM. I/O values come from the ICE's register table while the ICE is
 * connected and the target stands, and from the host copies otherwise. Reads of I/O and extra
 * words compare the value with the snapshot to give the change mark, so a snapshot has to be taken
 * as a run or step begins. While the busy flag is set, writes store nothing and RAM, I/O and extra
 * writes return the given value.
 */
#include "target_access/target_access.h"

#include <algorithm>
#include <cstdio>

namespace debugger {
namespace {

constexpr uint32_t kNextIndex = 26;    // "NEXT", ICE id 189
constexpr uint32_t kNextPlyIndex = 27; // "NEXTPLY", ICE id 190
// These two are rows of the whole register table, so they go to RowValue, which adds no
// kFirstIoRow; the indexes above count from the first I/O row.
constexpr size_t kNextRow = 61;
constexpr size_t kNextPlyRow = 62;
constexpr uint32_t kFirstIoId = IceRegisterTable::kFirstId + IceRegisterTable::kFirstIoRow;

uint32_t Space(uint32_t address)
{
    // Example: 0x60000037 gives 3, the I/O space, and its low 16 bits give index 0x37, which is
    // 55, the PC.
    return address >> 29;
}

uint32_t ChangeMark(uint32_t value, uint32_t snapshot)
{
    return value == snapshot ? 1 : 2;
}

std::string Formatted(const char* format, uint32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

const IceRegister* TargetAccess::IoRow(uint32_t index) const
{
    const std::deque<IceRegister>& rows = ice_.RegisterTable().Rows();
    const size_t row = index + IceRegisterTable::kFirstIoRow;
    return row < rows.size() ? &rows[row] : nullptr;
}

uint32_t TargetAccess::RowValue(size_t row) const
{
    const std::deque<IceRegister>& rows = ice_.RegisterTable().Rows();
    return row < rows.size() ? rows[row].GetValue() : 0;
}

uint32_t TargetAccess::IoValue(uint32_t index) const
{
    // With the ICE's target running, the rows are left alone and the read falls through to the
    // filtered host copy.
    if (IceMode() && !run_.targetRunning) {
        if (pairValid_ && index == kNextIndex)
            return pairA_;
        if (pairValid_ && index == kNextPlyIndex)
            return pairB_;
        const IceRegister* row = IoRow(index);
        return row ? row->GetValue() : 0;
    }
    return index < kHostIoWords ? hostIo_[index] & ioReadFilter_[index] : 0;
}

uint32_t TargetAccess::ReadTargetValue(uint32_t address, std::string* name, uint32_t* attribute)
{
    const uint32_t index = address & 0xFFFF;
    uint32_t value = 0;
    uint32_t mark = 0;
    uint32_t width = 0;
    switch (Space(address)) {
    case kSpaceRom: {
        const uint32_t rom = address & 0x1FFFFFFF;
        if (name)
            *name = Formatted("ROM[%06X]", rom);
        // The name is set even for an address out of range. Value and width then stay 0, so the
        // attribute is 1, against 0x100001 for a readable word. ROM has no snapshot, so its mark
        // is 1 in both cases.
        if (rom >= kRomAddressLimit) {
            mark = 1;
            break;
        }
        value = program_.ReadCodeWord(rom);
        mark = 1;
        width = 16;
        break;
    }
    case kSpaceIo: {
        if (name) {
            const IceRegister* row = IoRow(index);
            *name = row ? row->GetName() : Formatted("IO[%02X]", index);
        }
        value = IoValue(index);
        // An index past the 64 snapshot words is compared with 0, so a non-zero value there shows
        // as changed.
        mark = ChangeMark(value, index < kHostIoWords ? snapshot_.io[index] : 0);
        width = index == kPcIoIndex ? 24 : 4;
        break;
    }
    case kSpaceExtra: {
        const std::deque<IceRegister>& rows = ice_.RegisterTable().Rows();
        if (name && index < rows.size())
            *name = rows[index].GetName();
        value = ice_.ReadInternalRegister(static_cast<int>(index));
        mark = ChangeMark(value, index < kIceExtraWords ? snapshot_.extra[index] : 0);
        width = 4;
        break;
    }
    default:
        break;
    }
    if (attribute)
        *attribute = TargetAttribute(mark, width);
    return value;
}

uint32_t TargetAccess::WriteTargetValue(uint32_t address, uint32_t value)
{
    const uint32_t index = address & 0xFFFF;
    switch (Space(address)) {
    case kSpaceRam: {
        // The mask keeps the cell inside the 512-word host image: index 0x234 lands on cell 0x34.
        const uint32_t cell = address & 0x1FF;
        if (run_.busy)
            return value;
        // An ICE cell at or past kIceRamBytes reaches the host image alone. Without the ICE the
        // emulator write does nothing outside Lu emulator mode, so a plain simulation also writes
        // just the image.
        if (IceMode() && cell < kIceRamBytes)
            ice_.WriteRam(cell, value);
        else if (!IceMode())
            WriteLuEmulatorRam(cell, value);
        std::span<uint32_t> ram = program_.RamImage();
        ram[cell] = value;
        return ram[cell];
    }
    case kSpaceRom: {
        const uint32_t rom = address & 0x1FFFFFFF;
        // ROM is not written on this path; the word that stands there is returned whatever value
        // was given.
        return rom < kRomAddressLimit ? program_.ReadCodeWord(rom) : 0;
    }
    case kSpaceIo:
        return run_.busy ? value : WriteIo(index, value);
    case kSpaceExtra:
        if (!run_.busy)
            ice_.WriteInternalRegister(static_cast<int>(index), value);
        return value;
    default:
        return 0;
    }
}

bool TargetAccess::ReadLuEmulatorRam(uint32_t cell, uint32_t* value)
{
    // A running emulator holds its memory until it stops.
    return LuEmulatorMode() && !run_.targetRunning && lu_->SimReadMemory(cell, value, 1);
}

void TargetAccess::WriteLuEmulatorRam(uint32_t cell, uint32_t value)
{
    if (LuEmulatorMode())
        lu_->SimWriteMemory(cell, &value, 1);
}

// I/O registers 26 and 27 are written crosswise on the ICE and shown from
// the pair cache until the next run or step.
uint32_t TargetAccess::WriteIo(uint32_t index, uint32_t value)
{
    if (!IceMode()) {
        if (index >= kHostIoWords)
            return 0;
        hostIo_[index] = value;
        return value & ioReadFilter_[index];
    }
    const bool wasValid = pairValid_;
    if (index == kNextIndex) {
        pairA_ = value;
        // Read before the write below, which is aimed at that very register.
        pairB_ = RowValue(kNextPlyRow);
        ice_.WriteIoRegister(kFirstIoId + kNextPlyIndex, value);
        if (wasValid)
            pairB_ = RowValue(kNextRow);
        pairValid_ = true;
    } else if (index == kNextPlyIndex) {
        pairA_ = RowValue(kNextRow);
        pairB_ = value;
        ice_.WriteIoRegister(kFirstIoId + kNextIndex, value);
        // Example, starting with the cache invalid: 5 written to index 26 is sent to register 27.
        // Then 7 written to index 27 is sent to register 26, and pairA_ is taken from the NEXTPLY
        // row, because that is where the 5 went.
        if (wasValid)
            pairA_ = RowValue(kNextPlyRow);
        pairValid_ = true;
    } else {
        ice_.WriteIoRegister(kFirstIoId + index, value);
    }
    return value;
}

void TargetAccess::SnapshotTargetValues()
{
    const std::span<uint32_t> ram = program_.RamImage();
    // The whole host image is copied first, so cells past the chip's RAM size have a reference
    // too.
    std::copy(ram.begin(), ram.begin() + kRamImageWords, snapshot_.ram.begin());
    // The RAM window reads the Lu emulator's cells, so they are the reference.
    const uint32_t emulated = std::min(program_.RamSize(), kRamImageWords);
    // A refused read gives no promise about what it left in the buffer, so the host's cells are
    // copied over that part again.
    if (LuEmulatorMode() && !lu_->SimReadMemory(0, snapshot_.ram.data(), emulated))
        std::copy(ram.begin(), ram.begin() + emulated, snapshot_.ram.begin());
    snapshot_.io = hostIo_;
    for (int i = 0; i < kIceExtraWords; ++i)
        snapshot_.extra[static_cast<size_t>(i)] = ice_.ReadInternalRegister(i);
    snapshot_.pc = sim_.pc;
}

void TargetAccess::IceRunStarts()
{
    pairValid_ = false;
    // Snapshot cells from kIceRamBytes up keep what they held before.
    for (uint32_t i = 0; i < kIceRamBytes; ++i)
        snapshot_.ram[i] = ice_.ReadRamShadow(i);
    for (uint32_t i = 0; i < kHostIoWords; ++i) {
        // The row is read directly and not through IoValue, so the reference is the table's own
        // value and never the pair cache. A register without a row counts as 0.
        const IceRegister* row = IoRow(i);
        snapshot_.io[i] = row ? row->GetValue() : 0;
    }
    for (int i = 0; i < kIceExtraWords; ++i)
        snapshot_.extra[static_cast<size_t>(i)] = ice_.ReadInternalRegister(i);
    snapshot_.pc = static_cast<int32_t>(ice_.State().pcCopy.load());
}

uint32_t TargetAccess::ReadIoRegisterByName(std::string_view name) const
{
    // The first row of that name wins, and an unknown name gives 0, the same answer as a register
    // holding 0.
    for (const IceRegister& row : ice_.RegisterTable().Rows())
        if (row.GetName() == name)
            return row.GetValue();
    return 0;
}

int TargetAccess::FetchCodeWord(uint32_t* address, uint16_t* word)
{
    *word = program_.ReadCodeWord((*address)++);
    return 1;
}

void TargetAccess::GetCodeAddressRange(uint32_t* first, uint32_t* end)
{
    *first = 0;
    *end = program_.CodeSize();
}

} // namespace debugger

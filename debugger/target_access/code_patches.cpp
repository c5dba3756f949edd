/*
 * Serves the memory windows' reads and writes of RAM and ROM through one value word and one
 * operation word, which carry both request and answer. RAM comes from the ICE shadow, the Lu
 * emulator or the host image, depending on the run state. ROM edits change the host's code image,
 * and a list of unpatched words both marks them in the window and lets RestorePatchedCode undo
 * them. Watch nodes are handed over by ticket, first presented and then resolved by the RAM
 * window.
 */
#include "target_access/code_patches.h"

#include "paths/app_message.h"

#include <algorithm>

namespace debugger {
namespace {

int32_t ChangeMark(uint32_t value, uint32_t snapshot)
{
    // 1 for a cell equal to the snapshot, 2 for a changed one; 0 is left for addresses outside the
    // memory.
    return value == snapshot ? 1 : 2;
}

} // namespace

void CodePatches::ReadHostCell(uint32_t address, int32_t* value, int32_t* operation)
{
    if (address >= program_.RamSize()) {
        *value = 0;
        *operation = 0;
        return;
    }
    const uint32_t cell = program_.RamImage()[address];
    *value = static_cast<int32_t>(cell);
    *operation = ChangeMark(cell, access_.Snapshot().ram[address]);
}

void CodePatches::RamWindowAccessor(uint32_t address, int32_t* value, int32_t* operation)
{
    const uint32_t ramSize = program_.RamSize();
    const std::span<uint32_t> ram = program_.RamImage();
    switch (*operation) {
    case kWindowRead: {
        uint32_t cell = 0;
        if (run_.usbIceConnected && !run_.targetRunning)
            cell = ice_.ReadRamShadow(address);
        else if (run_.usbIceConnected || address >= ramSize || !access_.ReadLuEmulatorRam(address, &cell)) {
            // Reached while the ICE's target runs, or without an ICE when the address is past the
            // RAM or the emulator gives no value. It sets both answers itself, hence the break.
            ReadHostCell(address, value, operation);
            break;
        }
        *value = static_cast<int32_t>(cell);
        *operation = address >= ramSize ? 1 : ChangeMark(cell, access_.Snapshot().ram[address]);
        break;
    }
    case kWindowWrite:
        // A dropped write leaves both words as the caller passed them.
        if (run_.busy || address >= ramSize)
            break;
        // The host image is changed along with the ICE or emulator, so reads that fall back to it
        // show the edit too.
        ram[address] = static_cast<uint32_t>(*value);
        if (run_.usbIceConnected)
            ice_.WriteRam(address, static_cast<uint32_t>(*value));
        else
            access_.WriteLuEmulatorRam(address, static_cast<uint32_t>(*value));
        break;
    case kWindowOne:
        *value = 1;
        break;
    case kWindowExtent:
        *operation = static_cast<int32_t>(ramSize);
        *value = 1;
        break;
    case kWindowWatchNode:
        *value = WatchNodeAddress(*value);
        break;
    case kWindowCommand:
        // The ICE takes no memory window command.
        *operation = 0;
        break;
    case kWindowRawRead:
        ReadHostCell(address, value, operation);
        break;
    default:
        break;
    }
}

void CodePatches::RomWindowAccessor(uint32_t address, int32_t* value, int32_t* operation)
{
    const uint32_t romSize = program_.RomSize();
    switch (*operation) {
    case kWindowRead:
        if (address >= romSize) {
            *value = 0;
            *operation = 0;
            break;
        }
        *value = program_.ReadCodeWord(address);
        *operation = std::any_of(patches_.begin(), patches_.end(), [&](const auto& p) { return p.first == address; }) ? 2 : 1;
        break;
    case kWindowWrite:
        if (run_.busy)
            break;
        if (address >= romSize) {
            *value = 0;
            break;
        }
        PatchRomWord(address, static_cast<uint16_t>(*value));
        break;
    case kWindowExtent:
        *operation = static_cast<int32_t>(2 * romSize);
        *value = 4;
        break;
    case kWindowWatchNode:
        *value = -1;
        break;
    case kWindowCommand:
        *operation = 0;
        break;
    default:
        break;
    }
}

int32_t CodePatches::PresentWatchNode(const assembler::WatchItem& item)
{
    // The item is kept, but its symbol is read only when the ticket is resolved, so the symbol
    // must still exist then.
    watchNode_ = item;
    // Positive, and never the ticket of the node before.
    watchNodeTicket_ = watchNodeTicket_ % 0x7FFFFFFF + 1;
    return watchNodeTicket_;
}

int32_t CodePatches::WatchNodeAddress(int32_t ticket) const
{
    const assembler::WatchItem& item = watchNode_;
    if (ticket != watchNodeTicket_ || ticket == 0 || !item.symbol
        || (item.type != assembler::kWatchData && item.type != assembler::kWatchArray))
        return -1;
    // Only the low 16 bits of the symbol's value count: value 0x10020 with index 3 gives cell
    // 0x23. The sum is not cut to 16 bits, so the range check sees an offset that runs past the
    // end.
    const uint32_t address = (item.symbol->value & 0xFFFF) + item.index;
    return address < program_.RamSize() ? static_cast<int32_t>(address) : -1;
}

// The ICE's SRAM keeps the unpatched word: the next session downloads again.
void CodePatches::PatchRomWord(uint32_t address, uint16_t word)
{
    // The stored word is always the one from before the first patch. Patching 0x1234 to 0x5678
    // stores 0x1234, a further change to 0x9ABC keeps it, and writing 0x1234 again drops the
    // entry.
    auto pair = std::find_if(patches_.begin(), patches_.end(), [&](const auto& p) { return p.first == address; });
    if (pair == patches_.end()) {
        // A full list refuses new addresses only; those already patched can still be changed or
        // put back.
        if (patches_.size() >= kMaxPatchedAddresses) {
            shell::AppMessageBox(kTooManyPatchesText, platform::kMsgIconQuestion);
            return;
        }
        // Must read the old word before the write at the end replaces it; an edit that changes
        // nothing takes no entry.
        if (word != program_.ReadCodeWord(address))
            patches_.emplace_back(address, program_.ReadCodeWord(address));
    } else if (word == pair->second) {
        *pair = patches_.back();
        // The last entry has been moved into the gap, so the list keeps no order.
        patches_.pop_back();
    }
    program_.WriteCodeWord(address, word);
}

void CodePatches::RestorePatchedCode()
{
    if (run_.sessionActive)
        for (const auto& [address, word] : patches_)
            program_.WriteCodeWord(address, word);
    // Has to be tested before the list is cleared, or the next session would not learn that the
    // code was patched.
    if (!patches_.empty())
        run_.MarkSessionStale();
    patches_.clear();
}

} // namespace debugger

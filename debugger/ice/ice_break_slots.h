// The emulator's hardware breakpoint slots as the host keeps them: 12 user
// slots (breakpoint registers 0..11) and 4 temporary ones (12..15) that a
// run operation sets and clears, each group with its index by code address.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace debugger {

enum class BreakGroup { kUser, kTemporary };

struct IceBreakSlot {
    bool taken = false;   // holds an address (also address 0)
    bool inUse = false;   // its breakpoint register was written
    uint32_t address = 0;
};

class IceBreakSlots {
public:
    static constexpr int kUserSlots = 12;
    static constexpr int kTemporarySlots = 4;

    // User group: the slot that holds `address`, else the first free one;
    // temporary group: the first free one. Nothing when none is left.
    std::optional<int> Choose(BreakGroup group, uint32_t address) const;
    // The slot takes the address and enters the index.
    void Take(BreakGroup group, int k, uint32_t address);
    void MarkInUse(BreakGroup group, int k) { At(group, k).inUse = true; }
    // Frees the slot recorded for the address; nothing when it has none.
    std::optional<int> Release(BreakGroup group, uint32_t address);
    // Frees a user slot and takes its address out of the index.
    void ReleaseUserSlot(int k);
    bool HasBreakpointAt(uint32_t address) const;
    std::optional<int> UserSlotAt(uint32_t address) const;
    // Every indexed breakpoint: its address and its breakpoint register.
    std::vector<std::pair<uint32_t, int>> Armed() const;
    const IceBreakSlot& Slot(BreakGroup group, int k) const { return slots_[RegisterOf(group, k)]; }

    static int RegisterOf(BreakGroup group, int k) { return group == BreakGroup::kUser ? k : kUserSlots + k; }

private:
    static int Count(BreakGroup group) { return group == BreakGroup::kUser ? kUserSlots : kTemporarySlots; }
    IceBreakSlot& At(BreakGroup group, int k) { return slots_[RegisterOf(group, k)]; }
    std::map<uint32_t, int>& Index(BreakGroup group) { return index_[group == BreakGroup::kUser ? 0 : 1]; }
    const std::map<uint32_t, int>& Index(BreakGroup group) const { return index_[group == BreakGroup::kUser ? 0 : 1]; }
    void Free(IceBreakSlot& slot);

    // In breakpoint-register order: the user slots, then the temporary ones.
    std::array<IceBreakSlot, kUserSlots + kTemporarySlots> slots_;
    std::array<std::map<uint32_t, int>, 2> index_; // address -> slot, per group
};

} // namespace debugger

// The simulator's history ring: what an instruction engine records of each
// step it executes, so that a trace can walk back over the steps and replay
// them forward. Filled on the run worker; the trace position is read on the
// GUI thread between runs, so its words are atomic.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace debugger {

// No trace: the packed trace position of an empty history.
inline constexpr uint32_t kNoTracePosition = 0xFFFFFFFF;

// The third word's flags, as the replay reads them.
enum SimHistoryFlag : uint32_t {
    kHistorySkip = 1,  // no instruction: replays step over it
    kHistoryLog = 2,   // a log step: replays call the step-log hook for it
    kHistoryWrap = 4,  // stepped back over silently
};

struct SimHistoryEntry {
    uint32_t pc = 0;
    uint32_t value = 0;
    // Bits 24-31 the low byte of the cycle count, bits 0-23 the history counter.
    uint32_t stamp = 0;
};

class SimHistory {
public:
    static constexpr uint32_t kEntries = 4096;

    // An engine's record of the step at `pc`: while a replay stands behind
    // the newest entry it only moves on by one, else the entry is appended
    // (the oldest one goes once the ring is full).
    void Record(uint32_t pc, uint32_t value, uint32_t cycleCount);
    void Clear();

    uint32_t Count() const { return count_; }
    // Recorded entries the read position has not passed yet.
    uint32_t Unread() const { return behind_; }
    bool HasUnread() const { return behind_ != 0; }
    bool HasEarlier() const { return behind_ < count_; }
    // Index (the entries read) in bits 16-31, count in bits 0-15;
    // kNoTracePosition while nothing is recorded.
    uint32_t TracePosition() const;

    // The entry at the read position (HasUnread) and the one before it (HasEarlier).
    const SimHistoryEntry& Current() const { return ring_[Slot(behind_)]; }
    const SimHistoryEntry& Previous() const { return ring_[Slot(behind_ + 1)]; }
    void StepForward() { --behind_; }
    void StepBack() { ++behind_; }

    // The engine's word of flags and counter, stored with every entry and
    // given back by a backward replay, and the value the replay restored.
    uint32_t counter = 0;
    uint32_t value = 0;
    // A forward replay is on; the run state a replay began from.
    bool replaying = false;
    int rememberedRunState = 0;

private:
    // The ring slot `back` entries before the write index.
    uint32_t Slot(uint32_t back) const { return (write_ + kEntries - back) % kEntries; }

    std::array<SimHistoryEntry, kEntries> ring_{};
    uint32_t write_ = 0;
    std::atomic<uint32_t> count_{0};
    std::atomic<uint32_t> behind_{0};
};

} // namespace debugger

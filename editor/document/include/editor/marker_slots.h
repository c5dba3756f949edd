// The marker slot table that ties document lines to build messages,
// breakpoint rows and Find in Files hits. A line holds a slot number in
// its flags; the slot's four byte lanes each hold an entry index + 1 (0 no
// mark). One table serves every open document.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace editor {

struct MarkLane {
    uint32_t mask;
    int shift;
};
inline constexpr MarkLane kBuildLane{0x000000FF, 0};
inline constexpr MarkLane kBreakpointLane{0x0000FF00, 8};
inline constexpr MarkLane kFind1Lane{0x00FF0000, 16};
inline constexpr MarkLane kFind2Lane{0xFF000000, 24};

// The lanes that carry a current message, in the order of their lists.
enum MessageLane { kBuildMessages = 0, kFind1Messages = 1, kFind2Messages = 2 };
inline constexpr int kMessageLaneCount = 3;
MarkLane LaneOf(MessageLane lane);

class MarkerSlotTable {
public:
    static constexpr int kSlotCount = 1020;

    // A free slot number (1..1020), searched from where the last one was
    // found; 0 when every slot belongs to a line.
    int Allocate();
    // The slot is zeroed and free for another line.
    void Release(int slot);
    bool IsTaken(int slot) const { return taken_[Index(slot)]; }

    uint32_t Value(int slot) const { return slots_[Index(slot)]; }
    uint32_t Lane(int slot, MarkLane lane) const { return (Value(slot) & lane.mask) >> lane.shift; }
    void SetLane(int slot, MarkLane lane, uint32_t value);
    // Clears the lane in every slot; slots stay with their lines.
    void ClearLane(MarkLane lane);

    // The entry index + 1 of the message shown as current in a lane, -1 none.
    int CurrentMark(MessageLane lane) const { return current_[lane]; }
    void SetCurrentMark(MessageLane lane, int mark) { current_[lane] = mark; }
    void ResetCurrentMarks() { current_.fill(-1); }

private:
    static size_t Index(int slot) { return static_cast<size_t>(slot - 1); }

    std::array<uint32_t, kSlotCount> slots_{};
    std::array<bool, kSlotCount> taken_{};
    int cursor_ = 0;
    std::array<int, kMessageLaneCount> current_{-1, -1, -1};
};

} // namespace editor

// The 32-entry queue of simulated key presses and releases between the GUI
// thread (the only producer) and the run thread (the only consumer). A slot
// is written only while free and published last; the consumer frees a slot
// before it moves on, so no lock is needed.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace debugger {

class SimKeyRing {
public:
    static constexpr std::uint32_t kSize = 32;
    static constexpr std::uint32_t kInUse = 0x80000000u;
    static constexpr std::uint32_t kPress = 0x40000000u;

    struct KeyEvent {
        std::uint32_t code;
        bool press;
    };

    // Producer side: false (the event dropped) when the slot at the write
    // index is still in use.
    bool Push(std::uint32_t code, bool press);
    // Consumer side.
    bool Pending() const;
    bool Pop(KeyEvent& event);
    // Empties the ring; only while neither side runs.
    void Clear();

private:
    std::array<std::atomic<std::uint32_t>, kSize> slots_{};
    std::uint32_t writeIndex_ = 0; // the producer's alone
    std::uint32_t readIndex_ = 0;  // the consumer's alone
};

} // namespace debugger

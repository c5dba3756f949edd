#include "pin_stimulus/sim_key_ring.h"

#include <gtest/gtest.h>

#include <thread>

namespace debugger {
namespace {

TEST(SimKeyRing, KeepsOrderAndDropsWhenFull)
{
    SimKeyRing ring;
    for (std::uint32_t i = 0; i < SimKeyRing::kSize; ++i)
        EXPECT_TRUE(ring.Push(48 + i, i % 2 == 0));
    EXPECT_FALSE(ring.Push(99, true)); // the 33rd pending event
    SimKeyRing::KeyEvent event{};
    for (std::uint32_t i = 0; i < SimKeyRing::kSize; ++i) {
        ASSERT_TRUE(ring.Pop(event));
        EXPECT_EQ(event.code, 48 + i);
        EXPECT_EQ(event.press, i % 2 == 0);
    }
    EXPECT_FALSE(ring.Pending());
    EXPECT_FALSE(ring.Pop(event));
}

// One producer and one consumer on their own threads: every event that the
// producer got in arrives once and in order.
TEST(SimKeyRing, HandsOverBetweenThreads)
{
    SimKeyRing ring;
    constexpr std::uint32_t kEvents = 20000;
    std::thread producer([&] {
        for (std::uint32_t i = 0; i < kEvents;) {
            if (ring.Push(i % 0x8000, true))
                ++i;
            else
                std::this_thread::yield();
        }
    });
    std::uint32_t received = 0;
    SimKeyRing::KeyEvent event{};
    while (received < kEvents) {
        if (ring.Pop(event)) {
            ASSERT_EQ(event.code, received % 0x8000);
            ++received;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
}

} // namespace
} // namespace debugger

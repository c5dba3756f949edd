/*
 * Checks the LCD and sound threads against a display whose drawing can be held, so a test decides
 * when a frame is in progress instead of relying on timing. Each test waits on a condition with a
 * ten second limit, which turns a hang into a failure.
 */
#include "sim_threads/lcd_sound_threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace debugger {
namespace {

using namespace std::chrono_literals;

// An LCD shown in the run window; a frame can be held inside its drawing.
struct HeldDisplay : LcdDisplay {
    bool IsLcdVisible() override { return lcdShown; }
    void DrawBackground() override { ++backgrounds; }
    // Blocks the LCD thread until Release; since hold is never set again, later frames pass
    // straight through.
    void RepaintSimLcd() override
    {
        std::unique_lock<std::mutex> guard(lock);
        ++inFrame;
        changed.notify_all();
        changed.wait(guard, [this] { return !hold; });
    }
    bool WaitInFrame(int frame)
    {
        std::unique_lock<std::mutex> guard(lock);
        // The count is compared with >=, so a frame entered before this call is seen too.
        return changed.wait_for(guard, 10s, [&] { return inFrame >= frame; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(lock);
        hold = false;
        changed.notify_all();
    }

    std::atomic<bool> lcdShown = true;
    std::atomic<int> backgrounds = 0;
    std::mutex lock;
    std::condition_variable changed;
    bool hold = true;
    int inFrame = 0;
};

bool WaitUntil(const std::function<bool()>& done)
{
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(LcdSoundThreads, RequestsDuringAFrameMakeOneMoreFrame)
{
    HeldDisplay display;
    LcdSoundThreads threads(display);
    threads.Start();
    threads.RequestLcdRepaint(true);
    ASSERT_TRUE(display.WaitInFrame(1));
    // The first frame is held, so both requests only set the same update flag and merge into frame
    // two.
    threads.RequestLcdRepaint(false);
    threads.RequestLcdRepaint(false);
    display.Release();
    ASSERT_TRUE(WaitUntil([&] { return threads.Frames() >= 2; }));
    // Long enough for a third frame, were one coming; not a timing figure.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(threads.Frames(), 2);
    // The full flag was taken by the first frame; the second is a plain update.
    EXPECT_EQ(display.backgrounds, 1);
}

TEST(LcdSoundThreads, NothingIsDrawnWhileTheLcdIsNotShown)
{
    HeldDisplay display;
    display.lcdShown = false;
    // Not held, so a frame drawn by mistake would be counted rather than block the stop.
    display.Release();
    LcdSoundThreads threads(display);
    threads.Start();
    threads.RequestLcdRepaint(true);
    threads.RequestStop();
    ASSERT_TRUE(WaitUntil([&] { return threads.Stopped(); }));
    EXPECT_EQ(threads.Frames(), 0);
}

TEST(LcdSoundThreads, TheSoundThreadEndsAtOnceAndAStopEndsBoth)
{
    HeldDisplay display;
    display.Release();
    LcdSoundThreads threads(display);
    threads.Start();
    threads.SetSimSound(true);
    // The on request finds soundActive false and returns, whether or not the sound thread has run
    // yet.
    EXPECT_FALSE(threads.SoundActive());
    threads.RequestStop();
    ASSERT_TRUE(WaitUntil([&] { return threads.Stopped(); }));
    std::vector<std::string> reports;
    threads.FinishStop([&](const std::string& text) { reports.push_back(text); });
    EXPECT_TRUE(reports.empty());
}

TEST(LcdSoundThreads, AThreadThatDoesNotEndIsReportedAndLeft)
{
    auto display = std::make_unique<HeldDisplay>();
    LcdSoundThreads threads(*display);
    threads.Start();
    threads.RequestLcdRepaint(true);
    ASSERT_TRUE(display->WaitInFrame(1));
    threads.RequestStop();
    // Sound must have ended first, or FinishStop would report it as well.
    ASSERT_TRUE(WaitUntil([&] { return threads.SoundStopped(); }));
    EXPECT_FALSE(threads.LcdStopped());
    std::vector<std::string> reports;
    threads.FinishStop([&](const std::string& text) { reports.push_back(text); });
    EXPECT_EQ(reports, std::vector<std::string>{"LCD Thread can't be stopped !!!"});
    // The left thread ends on its own once its frame is let go.
    display->Release();
    // Also keeps the display alive until the detached thread has stopped using it.
    EXPECT_TRUE(WaitUntil([&] { return threads.Stopped(); }));
}

} // namespace
} // namespace debugger

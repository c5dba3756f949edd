// The two long-lived workers of simulation: the LCD thread, which redraws
// the run window's LCD picture when asked (frames at most every 50 ms,
// requests during a frame merged into one more), and the sound thread,
// whose output device never opens here, so it ends at once. Started once
// at start-up; stopping is a request and a poll, and a thread that has not
// ended by the exit's limit is reported and left.
#pragma once

#include "platform/auto_reset_event.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace debugger {

// The run window as the LCD thread draws it; called on the LCD thread.
class LcdDisplay {
public:
    virtual ~LcdDisplay() = default;
    virtual bool IceConnected() { return false; }
    // In LCD mode and shown.
    virtual bool IsLcdVisible() { return false; }
    // While set, a write of the LCD RAM draws every dot it names.
    virtual void SetPaintingMarker(bool /*on*/) {}
    virtual void DrawBackground() {}
    // The simulation's own LCD drawing; nothing in this program.
    virtual void RepaintSimLcd() {}
    // The ICE's LCD refresh, every 250 ms while the LCD shows; nothing in this program.
    virtual void RefreshIceLcd() {}
};

class LcdSoundThreads {
public:
    static constexpr int kFrameMs = 50;
    static constexpr int kIceRefreshMs = 250;

    explicit LcdSoundThreads(LcdDisplay& display);
    // Asks both threads to stop and leaves those that have not ended.
    ~LcdSoundThreads();
    LcdSoundThreads(const LcdSoundThreads&) = delete;
    LcdSoundThreads& operator=(const LcdSoundThreads&) = delete;

    // Once; a second call does nothing.
    void Start();
    // 0 an update, 1 a full redraw; any thread.
    void RequestLcdRepaint(bool full);
    void SetSimSound(bool on);
    bool SoundActive() const;

    void RequestStop();
    bool Stopped() const { return LcdStopped() && SoundStopped(); }
    bool LcdStopped() const;
    bool SoundStopped() const;
    // After the wait for Stopped: joins the threads that ended; each one
    // still running is named to `report` ("LCD Thread can't be stopped !!!")
    // and left.
    void FinishStop(const std::function<void(const std::string&)>& report);

    // Frames drawn so far.
    int Frames() const;

    // The flags and events both sides use.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::thread lcd_;
    std::thread sound_;
};

} // namespace debugger

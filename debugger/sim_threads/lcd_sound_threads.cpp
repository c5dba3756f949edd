/*
 * Runs the LCD redraw loop and the sound loop on their own threads, steered by atomic flags and
 * auto-reset events in one shared block. A repaint request sets a flag and wakes the LCD thread,
 * which draws at once or, if a frame is under way, right after it. The owner must ask for the
 * stop, poll the ended flags and then call FinishStop, which joins or detaches; the destructor
 * goes through the same three steps.
 */
#include "sim_threads/lcd_sound_threads.h"

#include <chrono>

namespace debugger {

// What the threads use: shared, so a thread left at exit outlives its owner.
struct LcdSoundThreads::Shared {
    explicit Shared(LcdDisplay& display) : display(display) {}

    // Only a reference: the shared block keeps the flags alive but not the display.
    LcdDisplay& display;
    std::atomic<bool> lcdRun{false};
    std::atomic<bool> lcdEnded{true};
    // A request sets lcdEvent only if it finds this false; DrawFrame sets it true so that requests
    // during a frame need no event.
    std::atomic<bool> pending{false};
    std::atomic<bool> update{false};
    std::atomic<bool> full{false};
    std::atomic<int> frames{0};
    platform::AutoResetEvent lcdEvent;

    std::atomic<bool> soundRun{false};
    std::atomic<bool> soundEnded{true};
    std::atomic<bool> soundActive{false};
    std::atomic<bool> soundOn{false};
    std::atomic<bool> playing{false};
    platform::AutoResetEvent soundEvent;
};

namespace {

using Clock = std::chrono::steady_clock;

void DrawFrame(LcdSoundThreads::Shared& s);

bool DrawRequested(const LcdSoundThreads::Shared& s) { return s.update || s.full; }

// Between frames: a pending request loops once more, else the thread sleeps
// until the next request.
void WaitForRequest(LcdSoundThreads::Shared& s)
{
    if (s.pending.exchange(false))
        return;
    s.lcdEvent.Wait();
}

void LcdThreadProc(std::shared_ptr<LcdSoundThreads::Shared> shared)
{
    LcdSoundThreads::Shared& s = *shared;
    while (s.lcdRun) {
        const bool lcdShown = s.display.IsLcdVisible();
        if (s.display.IceConnected() && lcdShown) {
            s.display.RefreshIceLcd();
            s.lcdEvent.WaitFor(std::chrono::milliseconds(LcdSoundThreads::kIceRefreshMs));
        } else if (lcdShown && DrawRequested(s)) {
            DrawFrame(s);
        } else {
            WaitForRequest(s);
        }
    }
    s.lcdEnded = true;
}

void DrawFrame(LcdSoundThreads::Shared& s)
{
    s.pending = true;
    const Clock::time_point start = Clock::now();
    // Cleared before the drawing, so a request that comes in while the picture is being drawn sets
    // it again and gets its own frame.
    s.update = false;
    if (s.full.exchange(false)) {
        s.display.SetPaintingMarker(true);
        s.display.DrawBackground();
    }
    s.display.RepaintSimLcd();
    s.display.SetPaintingMarker(false);
    ++s.frames;
    // The drawing counts towards the frame time: 12 ms of drawing leaves 38 ms of sleep, 60 ms
    // leaves none.
    const auto rest = std::chrono::milliseconds(LcdSoundThreads::kFrameMs) - (Clock::now() - start);
    if (rest > Clock::duration::zero())
        std::this_thread::sleep_for(rest);
}

// The sound output device is not there in this program.
bool OpenSoundOutput() { return false; }

void SoundThreadProc(std::shared_ptr<LcdSoundThreads::Shared> shared)
{
    LcdSoundThreads::Shared& s = *shared;
    if (OpenSoundOutput()) {
        s.soundActive = true;
        while (s.soundRun)
            s.soundEvent.Wait();
        s.soundActive = false;
    }
    s.soundEnded = true;
}

} // namespace

LcdSoundThreads::LcdSoundThreads(LcdDisplay& display) : shared_(std::make_shared<Shared>(display)) {}

LcdSoundThreads::~LcdSoundThreads()
{
    RequestStop();
    // The display goes with the owner: give the threads the exit's time.
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(5);
    while (!Stopped() && Clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // With no report to call, this still leaves neither thread joinable; destroying a joinable
    // std::thread would terminate the program.
    FinishStop({});
}

void LcdSoundThreads::Start()
{
    if (lcd_.joinable())
        return;
    shared_->lcdRun = true;
    shared_->lcdEnded = false;
    shared_->pending = false;
    lcd_ = std::thread(LcdThreadProc, shared_);
    shared_->soundRun = true;
    // Set before the thread exists: the sound thread ends at once, and a later store would
    // overwrite its true and keep Stopped false for good.
    shared_->soundEnded = false;
    sound_ = std::thread(SoundThreadProc, shared_);
}

void LcdSoundThreads::RequestLcdRepaint(bool full)
{
    (full ? shared_->full : shared_->update) = true;
    // The draw flag is already set here, so a thread that wakes or clears pending finds it on its
    // next check.
    if (!shared_->pending.exchange(true))
        shared_->lcdEvent.Set();
}

void LcdSoundThreads::SetSimSound(bool on)
{
    Shared& s = *shared_;
    if (on) {
        if (!s.soundActive)
            return;
        s.soundOn = true;
        s.playing = false;
        return;
    }
    s.soundOn = false;
    if (s.playing.exchange(false))
        s.soundEvent.Set();
}

bool LcdSoundThreads::SoundActive() const { return shared_->soundActive; }

void LcdSoundThreads::RequestStop()
{
    shared_->lcdRun = false;
    shared_->lcdEvent.Set();
    shared_->soundRun = false;
    shared_->soundEvent.Set();
}

bool LcdSoundThreads::LcdStopped() const { return shared_->lcdEnded; }

bool LcdSoundThreads::SoundStopped() const { return shared_->soundEnded; }

void LcdSoundThreads::FinishStop(const std::function<void(const std::string&)>& report)
{
    const auto finish = [&report](std::thread& thread, bool ended, const char* text) {
        if (!thread.joinable())
            return;
        // The flag is a thread's last write, so the join waits only for its function to return;
        // joining one still in a frame could block the exit.
        if (ended) {
            thread.join();
            return;
        }
        if (report)
            report(text);
        thread.detach();
    };
    finish(lcd_, shared_->lcdEnded, "LCD Thread can't be stopped !!!");
    finish(sound_, shared_->soundEnded, "Sound Thread can't be stopped !!!");
}

int LcdSoundThreads::Frames() const { return shared_->frames; }

} // namespace debugger

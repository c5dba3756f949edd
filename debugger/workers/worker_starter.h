// The debugger's worker threads. A session or run worker gets a short head
// start: one that ends within it is joined at once and never shows the run
// window; a longer one shows the run window (unless an animation owns the
// debugger) and is joined later. The run window's show and the worker's hide
// reach the GUI thread in that order.
#pragma once

#include "hosts/frame_link.h"
#include "hosts/run_window_hooks.h"
#include "session/debug_run_state.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace debugger {

// A session or run worker's side of the run window's order.
class WorkerLaunch {
public:
    struct Order; // shared by the starter and the worker
    explicit WorkerLaunch(std::shared_ptr<Order> order) : order_(std::move(order)) {}
    // Hides the run window unless it shows the LCD, after a show the starter handed over.
    void HideRunWindow();

private:
    std::shared_ptr<Order> order_;
};

class WorkerStarter {
public:
    static constexpr std::chrono::milliseconds kHeadStart{50};

    WorkerStarter(DebugRunState& run, FrameLink& frame, RunWindowHooks& runWindow,
                  std::chrono::milliseconds headStart = kHeadStart);
    // Waits for the workers at most `exitLimit`; one still running then is left behind.
    ~WorkerStarter();
    WorkerStarter(const WorkerStarter&) = delete;
    WorkerStarter& operator=(const WorkerStarter&) = delete;

    // A session or run worker (the caller set busy and the worker flags).
    void StartWorkerThread(std::function<void(WorkerLaunch&)> work);
    // A thread that starts at once and shows nothing (animation, command sequence).
    void StartThread(std::function<void()> work);
    // True when no worker runs any more; waits at most `limit`.
    bool WaitForAll(std::chrono::milliseconds limit);

    std::chrono::milliseconds exitLimit{5000};

private:
    // The ends of the workers; a worker left behind at exit keeps it.
    struct Tracker {
        std::mutex lock;
        std::condition_variable ended;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<bool> done; // under the tracker's lock
    };

    // Starts the thread; answers its end flag.
    std::shared_ptr<bool> Track(std::function<void()> work);
    // Joins the workers that have ended.
    void Reap();

    DebugRunState& run_;
    FrameLink& frame_;
    RunWindowHooks& runWindow_;
    std::chrono::milliseconds headStart_;
    std::shared_ptr<Tracker> tracker_ = std::make_shared<Tracker>();
    std::list<Worker> workers_; // touched by the starting threads only under startLock_
    std::mutex startLock_;
};

} // namespace debugger

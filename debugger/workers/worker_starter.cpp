/*
 * Runs work on tracked threads and shows the run window only for a worker that outlasts its head
 * start. Workers report their end through a shared tracker, and ended threads are joined at the
 * next start or by the launch that waited for them. Where both locks are needed, the start lock is
 * taken before the tracker's.
 */
#include "workers/worker_starter.h"

#include <vector>

namespace debugger {

// Shared by the starter and its worker, so it lives until both let go of it.
struct WorkerLaunch::Order {
    Order(FrameLink& frame, RunWindowHooks& runWindow) : frame(frame), runWindow(runWindow) {}
    FrameLink& frame;
    RunWindowHooks& runWindow;
    std::mutex lock;
    bool hidden = false;
};

void WorkerLaunch::HideRunWindow()
{
    std::lock_guard<std::mutex> guard(order_->lock);
    // Set and posted under one lock, so the starter cannot post its show request after this hide
    // request.
    order_->hidden = true;
    RunWindowHooks& runWindow = order_->runWindow;
    order_->frame.RunOnGui([&runWindow] { runWindow.HideUnlessLcd(); });
}

WorkerStarter::WorkerStarter(DebugRunState& run, FrameLink& frame, RunWindowHooks& runWindow,
                             std::chrono::milliseconds headStart)
    : run_(run), frame_(frame), runWindow_(runWindow), headStart_(headStart)
{
}

WorkerStarter::~WorkerStarter()
{
    WaitForAll(exitLimit);
    std::lock_guard<std::mutex> start(startLock_);
    std::lock_guard<std::mutex> guard(tracker_->lock);
    for (Worker& worker : workers_) {
        // The flag is set after the work ends, so this join waits only for the thread's last
        // steps; a worker still running is detached.
        if (*worker.done)
            worker.thread.join();
        else
            worker.thread.detach();
    }
}

std::shared_ptr<bool> WorkerStarter::Track(std::function<void()> work)
{
    // Must come before the lock below, because it takes the same non-recursive mutex.
    Reap();
    std::lock_guard<std::mutex> start(startLock_);
    Worker& worker = workers_.emplace_back();
    worker.done = std::make_shared<bool>(false);
    worker.thread = std::thread([tracker = tracker_, done = worker.done, work = std::move(work)] {
        work();
        {
            std::lock_guard<std::mutex> guard(tracker->lock);
            *done = true;
        }
        tracker->ended.notify_all();
    });
    return worker.done;
}

void WorkerStarter::StartWorkerThread(std::function<void(WorkerLaunch&)> work)
{
    auto order = std::make_shared<WorkerLaunch::Order>(frame_, runWindow_);
    const std::shared_ptr<bool> done = Track([order, work = std::move(work)] {
        WorkerLaunch launch(order);
        work(launch);
    });
    {
        std::unique_lock<std::mutex> guard(tracker_->lock);
        // Any worker's end wakes this wait, so the condition tests this worker's own flag.
        if (tracker_->ended.wait_for(guard, headStart_, [&done] { return *done; })) {
            guard.unlock();
            Reap();
            return;
        }
    }
    std::lock_guard<std::mutex> orderGuard(order->lock);
    if (!order->hidden && run_.busy && !run_.animateActive) {
        RunWindowHooks& runWindow = runWindow_;
        frame_.RunOnGui([&runWindow] { runWindow.ShowRunning(); });
    }
}

void WorkerStarter::StartThread(std::function<void()> work) { Track(std::move(work)); }

bool WorkerStarter::WaitForAll(std::chrono::milliseconds limit)
{
    // Copies the flags so the start lock is free during the wait; workers started later are not
    // waited for.
    std::vector<std::shared_ptr<bool>> running;
    {
        std::lock_guard<std::mutex> start(startLock_);
        for (const Worker& worker : workers_)
            running.push_back(worker.done);
    }
    std::unique_lock<std::mutex> guard(tracker_->lock);
    return tracker_->ended.wait_for(guard, limit, [&running] {
        for (const std::shared_ptr<bool>& done : running)
            if (!*done)
                return false;
        return true;
    });
}

void WorkerStarter::Reap()
{
    std::list<Worker> finished;
    {
        std::lock_guard<std::mutex> start(startLock_);
        std::lock_guard<std::mutex> guard(tracker_->lock);
        for (auto it = workers_.begin(); it != workers_.end();) {
            // Taken before the splice, which moves the node into the other list.
            auto next = std::next(it);
            if (*it->done)
                finished.splice(finished.end(), workers_, it);
            it = next;
        }
    }
    // Joined with both locks released, so other callers are not held up.
    for (Worker& worker : finished)
        worker.thread.join();
}

} // namespace debugger

// The IDE notification as a Qt event (QEvent::User + 107) and the channel
// through which any thread hands one to a window of the GUI thread: posted,
// or sent (directly on the GUI thread, blocking queued from a worker); a
// worker's call of other GUI work (a message box) travels the same way.
// Once the receiver's closing has begun, a send answers 1 at once and runs
// nothing, so no worker can hold up the exit.
#pragma once

#include "ide_core/ide_notification.h"

#include <QEvent>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QObject;

namespace shell {

// The answer slot of one blocking send; the sender waits on it.
class PendingSend {
public:
    // Stores the answer unless one is stored already.
    void Answer(int result);
    // The receiver will not run it: the answer is 1.
    void Abandon();
    bool Answered() const;
    bool Abandoned() const;
    int Wait();

private:
    mutable std::mutex lock_;
    std::condition_variable answered_;
    bool done_ = false;
    bool abandoned_ = false;
    int result_ = kNotifyUnhandled;
};

class IdeNotifyEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 107);

    explicit IdeNotifyEvent(IdeNotification notification, std::shared_ptr<PendingSend> send = {});
    // GUI work of a worker's call in place of a notification.
    IdeNotifyEvent(std::function<int()> work, std::shared_ptr<PendingSend> send);
    // A send that nobody answered (the event was removed, or its receiver
    // went) is released with 1.
    ~IdeNotifyEvent() override;

    const IdeNotification& Notification() const { return notification_; }
    const std::function<int()>& Work() const { return work_; }
    // A send whose sender gave up: it must not run.
    bool Abandoned() const { return send_ && send_->Abandoned(); }
    void Answer(int result);
    int Result() const { return result_; }

private:
    IdeNotification notification_;
    std::function<int()> work_;
    std::shared_ptr<PendingSend> send_;
    int result_ = kNotifyUnhandled;
};

// Runs the handler for an IDE notification event (a call's own work in
// place of the handler); false for other events.
bool HandleIdeNotifyEvent(QEvent* event, const std::function<int(const IdeNotification&)>& handler);

// The way to one receiver. The object lives as long as any thread may use
// it (a static one for the main frame); the receiver attaches and detaches
// itself on the GUI thread.
class IdeNotifyChannel {
public:
    void Attach(QObject* receiver);
    // Closing has begun: pending and later sends answer 1 and run nothing.
    void BeginClosing();
    void Detach();

    void Post(IdeNotification notification);
    int Send(IdeNotification notification);
    // Runs `work` on the receiver's thread and answers its result: at once
    // there, else blocking queued. Nothing without a receiver, once closing
    // has begun, or when the receiver went before it ran.
    std::optional<int> Call(std::function<int()> work);
    // Drops the posted notifications not yet handled; their senders get 1.
    void RemovePending();
    // The workers waiting now go on without an answer (a send's is 1), and
    // sends keep working: a build asked to stop must not wait on its message.
    void ReleaseWaitingSends();

    bool Closing() const;
    // Sends waiting for the GUI thread (for tests).
    int WaitingSends() const;

private:
    // Posts the event that `make` builds around a fresh answer slot and
    // waits (the guard released) for its answer; nothing when abandoned.
    std::optional<int> PostAndWait(std::unique_lock<std::mutex>& guard,
                                   const std::function<QEvent*(std::shared_ptr<PendingSend>)>& make);

    mutable std::mutex lock_;
    QObject* receiver_ = nullptr;
    bool closing_ = false;
    std::vector<std::weak_ptr<PendingSend>> waiting_;
};

// The main frame's channel.
IdeNotifyChannel& FrameNotifyChannel();

} // namespace shell

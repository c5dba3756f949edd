/*
 * Carries notifications and calls from any thread to one receiver on the GUI thread. A worker's
 * send posts an event that shares a PendingSend with it and blocks on that slot; the receiver's
 * event function passes the event to HandleIdeNotifyEvent, which runs it and stores the answer.
 * Destroying an unanswered event abandons its slot, so a removed event also wakes its sender. The
 * channel's lock guards the receiver, the closing flag and the list of waiting slots, and is
 * released before any wait or handler.
 */
#include "ide/frame/ide_notify_channel.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace shell {

void PendingSend::Answer(int result)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The first outcome stands: an answer that comes after Abandon is dropped, and so is an
        // Abandon after an answer.
        if (done_)
            return;
        done_ = true;
        result_ = result;
    }
    answered_.notify_all();
}

void PendingSend::Abandon()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (done_)
            return;
        done_ = true;
        abandoned_ = true;
        result_ = kNotifyUnhandled;
    }
    answered_.notify_all();
}

bool PendingSend::Answered() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return done_;
}

bool PendingSend::Abandoned() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return abandoned_;
}

int PendingSend::Wait()
{
    std::unique_lock<std::mutex> guard(lock_);
    // The condition is tested before sleeping, so an answer stored before the wait began is not
    // missed.
    answered_.wait(guard, [this] { return done_; });
    return result_;
}

IdeNotifyEvent::IdeNotifyEvent(IdeNotification notification, std::shared_ptr<PendingSend> send)
    : QEvent(kType), notification_(std::move(notification)), send_(std::move(send))
{
}

IdeNotifyEvent::IdeNotifyEvent(std::function<int()> work, std::shared_ptr<PendingSend> send)
    : QEvent(kType), work_(std::move(work)), send_(std::move(send))
{
}

IdeNotifyEvent::~IdeNotifyEvent()
{
    // After a normal answer this changes nothing, because the slot is already done.
    if (send_)
        send_->Abandon();
}

void IdeNotifyEvent::Answer(int result)
{
    result_ = result;
    if (send_)
        send_->Answer(result);
}

bool HandleIdeNotifyEvent(QEvent* event, const std::function<int(const IdeNotification&)>& handler)
{
    if (event->type() != IdeNotifyEvent::kType)
        return false;
    auto* notify = static_cast<IdeNotifyEvent*>(event);
    // Taken as handled without running, since its sender has already gone on and may have freed
    // what the work refers to.
    if (notify->Abandoned())
        return true;
    notify->Answer(notify->Work() ? notify->Work()() : handler(notify->Notification()));
    return true;
}

void IdeNotifyChannel::Attach(QObject* receiver)
{
    std::lock_guard<std::mutex> guard(lock_);
    receiver_ = receiver;
    closing_ = false;
}

void IdeNotifyChannel::BeginClosing()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        closing_ = true;
    }
    // The flag is set first: a send that got in earlier is in the waiting list and is released
    // here, a later one sees the flag and returns.
    ReleaseWaitingSends();
}

void IdeNotifyChannel::Detach()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Removing the events destroys them, which abandons their sends through the slots' own
        // locks, not this one.
        if (receiver_)
            QCoreApplication::removePostedEvents(receiver_, IdeNotifyEvent::kType);
        receiver_ = nullptr;
        closing_ = true;
    }
    ReleaseWaitingSends();
}

void IdeNotifyChannel::ReleaseWaitingSends()
{
    std::vector<std::weak_ptr<PendingSend>> waiting;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The list is taken out under the lock and the slots are abandoned outside it, so woken
        // senders find the channel free.
        waiting.swap(waiting_);
    }
    for (const std::weak_ptr<PendingSend>& weak : waiting) {
        if (std::shared_ptr<PendingSend> send = weak.lock())
            send->Abandon();
    }
}

void IdeNotifyChannel::Post(IdeNotification notification)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (receiver_ && !closing_)
        QCoreApplication::postEvent(receiver_, new IdeNotifyEvent(std::move(notification)));
}

int IdeNotifyChannel::Send(IdeNotification notification)
{
    std::unique_lock<std::mutex> guard(lock_);
    if (!receiver_ || closing_)
        return kNotifyUnhandled;
    QObject* receiver = receiver_;
    if (QThread::currentThread() == receiver->thread()) {
        // The handler may use this channel again, and the mutex is not recursive.
        guard.unlock();
        IdeNotifyEvent event(std::move(notification));
        QCoreApplication::sendEvent(receiver, &event);
        return event.Result();
    }
    return PostAndWait(guard, [&notification](std::shared_ptr<PendingSend> send) {
               return new IdeNotifyEvent(std::move(notification), std::move(send));
           }).value_or(kNotifyUnhandled);
}

std::optional<int> IdeNotifyChannel::Call(std::function<int()> work)
{
    std::unique_lock<std::mutex> guard(lock_);
    if (!receiver_ || closing_)
        return std::nullopt;
    if (QThread::currentThread() == receiver_->thread()) {
        guard.unlock();
        return work();
    }
    return PostAndWait(guard, [&work](std::shared_ptr<PendingSend> send) {
        return new IdeNotifyEvent(std::move(work), std::move(send));
    });
}

std::optional<int> IdeNotifyChannel::PostAndWait(std::unique_lock<std::mutex>& guard,
                                                 const std::function<QEvent*(std::shared_ptr<PendingSend>)>& make)
{
    auto send = std::make_shared<PendingSend>();
    // Slots whose sender and event are both gone are cleared at each new send, which keeps the
    // list from growing.
    std::erase_if(waiting_, [](const std::weak_ptr<PendingSend>& weak) { return weak.expired(); });
    waiting_.push_back(send);
    QCoreApplication::postEvent(receiver_, make(send));
    // Posted under the lock so that the receiver cannot detach in between, but released before
    // waiting, since the GUI thread needs the lock to close or detach.
    guard.unlock();
    const int result = send->Wait();
    // Asked separately, because an abandoned slot holds the same value that a handler may answer
    // itself.
    if (send->Abandoned())
        return std::nullopt;
    return result;
}

void IdeNotifyChannel::RemovePending()
{
    // Under the lock, so that the receiver cannot go meanwhile; the removed
    // events release their senders.
    std::lock_guard<std::mutex> guard(lock_);
    if (receiver_)
        QCoreApplication::removePostedEvents(receiver_, IdeNotifyEvent::kType);
}

bool IdeNotifyChannel::Closing() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return closing_;
}

int IdeNotifyChannel::WaitingSends() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(std::count_if(waiting_.begin(), waiting_.end(), [](const std::weak_ptr<PendingSend>& weak) {
        std::shared_ptr<PendingSend> send = weak.lock();
        return send && !send->Answered();
    }));
}

IdeNotifyChannel& FrameNotifyChannel()
{
    static IdeNotifyChannel channel;
    return channel;
}

} // namespace shell

#include "output/writing_thread.h"

#include <system_error>

namespace lubrik {
namespace {

// The thread is woken for four at a time, and while it writes them the
// compile fills three more: enough that the times the disk holds the thread
// up seldom keep the compile waiting.
constexpr int kBuffers = 8;
constexpr size_t kBuffersAWake = 4;

} // namespace

WritingThread::WritingThread(size_t bufferSize, std::function<void(std::string_view)> take,
                             std::function<void()> finish)
    : take_(std::move(take)), finish_(std::move(finish))
{
    for (int i = 0; i < kBuffers; ++i) {
        storage_.push_back(std::make_unique_for_overwrite<char[]>(bufferSize));
        free_.push_back(storage_.back().get());
    }
}

WritingThread::~WritingThread()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

char* WritingThread::FreeBuffer()
{
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return !free_.empty(); });
    char* buffer = free_.back();
    free_.pop_back();
    return buffer;
}

void WritingThread::HandOver(char* buffer, size_t size)
{
    size_t waiting = 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        handedOver_.push_back({buffer, size});
        waiting = handedOver_.size();
    }
    if (thread_.joinable()) {
        // Each wake-up is a system call of the compile's: fewer, for more at a time.
        if (waiting >= kBuffersAWake)
            changed_.notify_all();
        return;
    }
    // A file of one buffer needs no thread: it starts with the second.
    if (!threadFailed_ && waiting > 1) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            threadFailed_ = true;
        }
    }
    if (threadFailed_)
        TakeHandedOver();
}

void WritingThread::Finish()
{
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            finishing_ = true;
        }
        changed_.notify_all();
        return;
    }
    if (finished_)
        return;
    TakeHandedOver();
    finish_();
    finished_ = true;
}

void WritingThread::TakeHandedOver()
{
    for (const Piece& piece : handedOver_) {
        take_(std::string_view(piece.buffer, piece.size));
        free_.push_back(piece.buffer);
    }
    handedOver_.clear();
}

void WritingThread::Wait()
{
    Finish();
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return finished_; });
}

void WritingThread::Run()
{
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return stopping_ || finishing_ || !handedOver_.empty(); });
        if (stopping_)
            return;
        if (handedOver_.empty()) {
            guard.unlock();
            finish_();
            guard.lock();
            finished_ = true;
            changed_.notify_all();
            return;
        }
        const Piece piece = handedOver_.front();
        handedOver_.pop_front();
        guard.unlock();
        take_(std::string_view(piece.buffer, piece.size));
        guard.lock();
        free_.push_back(piece.buffer);
        changed_.notify_all();
    }
}

} // namespace lubrik

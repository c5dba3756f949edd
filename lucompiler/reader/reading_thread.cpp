#include "reader/reading_thread.h"

#include <chrono>
#include <limits>
#include <utility>

namespace lubrik {
namespace {

// Small enough that the first lines come soon, large enough that the hand-overs cost nothing.
constexpr size_t kBlockLines = 1024;

// A new thread usually runs within tens of microseconds; one that takes
// longer is not waited for.
constexpr std::chrono::microseconds kStartWait{300};

// The blocks the lines will need, made on the caller's thread: freed there,
// they serve the rest of the compile, where the memory of another thread's
// allocations would stay with it unused.
std::vector<std::vector<SourceLine>> MadeHere(size_t lineCount)
{
    std::vector<std::vector<SourceLine>> blocks(lineCount / kBlockLines + 1);
    for (std::vector<SourceLine>& block : blocks)
        block.reserve(kBlockLines);
    return blocks;
}

} // namespace

ReadingThread::ReadingThread(SourceReader& reader, std::string_view text, size_t lineCount)
    : reader_(reader), text_(text), lineCount_(lineCount), free_(MadeHere(lineCount)), thread_([this] { Run(); })
{
}

ReadingThread::~ReadingThread() { thread_.join(); }

void ReadingThread::Run()
{
    {
        std::lock_guard hold(lock_);
        if (done_)
            return; // the compile read the lines itself
        started_ = true;
        changed_.notify_all();
    }
    std::exception_ptr failure;
    try {
        std::vector<SourceLine> block = FreeBlock();
        reader_.Read(text_, block, kBlockLines, [this](std::vector<SourceLine>& full) { HandOver(full); });
        if (!block.empty())
            HandOver(block);
    } catch (...) {
        failure = std::current_exception();
    }
    std::lock_guard hold(lock_);
    done_ = true;
    failure_ = failure;
    changed_.notify_all();
}

void ReadingThread::HandOver(std::vector<SourceLine>& block)
{
    std::vector<SourceLine> next = FreeBlock();
    std::lock_guard hold(lock_);
    handedOver_.push_back(std::move(block));
    block = std::move(next);
    changed_.notify_all();
}

std::vector<SourceLine> ReadingThread::FreeBlock()
{
    {
        std::lock_guard hold(lock_);
        if (!free_.empty()) {
            std::vector<SourceLine> block = std::move(free_.back());
            free_.pop_back();
            return block;
        }
    }
    std::vector<SourceLine> block;
    block.reserve(kBlockLines);
    return block;
}

std::span<const SourceLine> ReadingThread::Next()
{
    std::unique_lock hold(lock_);
    changed_.wait_for(hold, kStartWait, [this] { return started_ || done_; });
    if (!started_ && !done_) {
        // The thread has not begun yet (a busy machine may hold it back for
        // milliseconds): the lines are read here rather than waited for.
        done_ = true;
        hold.unlock();
        taken_.reserve(lineCount_);
        reader_.Read(text_, taken_, std::numeric_limits<size_t>::max(), {});
        return taken_;
    }
    if (!taken_.empty()) {
        taken_.clear();
        free_.push_back(std::move(taken_));
    }
    changed_.wait(hold, [this] { return !handedOver_.empty() || done_; });
    if (handedOver_.empty()) {
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
        return {};
    }
    taken_ = std::move(handedOver_.front());
    handedOver_.pop_front();
    return taken_;
}

void ReadingThread::WaitUntilRead()
{
    std::unique_lock hold(lock_);
    changed_.wait(hold, [this] { return done_; });
}

} // namespace lubrik

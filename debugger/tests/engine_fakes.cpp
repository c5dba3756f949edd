/*
 * Provides the debugger tests with a GUI thread, a program image and a log under their control.
 * FakeFrame queues tasks from other threads, and they run only while WaitProcessingEvents pumps
 * the queue, so a test has to pump before it looks at posted notices. EngineFixture connects the
 * fakes to an engine, and its Settle brings workers and queue to rest.
 */
#include "engine_fakes.h"

#include <algorithm>
#include <future>
#include <memory>

namespace debugger::testing {

void GuiLog::Add(std::string entry)
{
    std::lock_guard<std::mutex> guard(lock_);
    entries_.push_back(std::move(entry));
}

// Returns a copy made under the lock, so a test can walk through it while workers go on adding
// entries.
std::vector<std::string> GuiLog::Entries() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return entries_;
}

int GuiLog::Count(const std::string& entry) const
{
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(std::count(entries_.begin(), entries_.end(), entry));
}

void FakeFrame::Enqueue(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        queue_.push_back(std::move(task));
    }
    queued_.notify_all();
}

// The lock covers only the list. The handler runs without it and may therefore post or read
// notices itself; the mutex is not recursive.
void FakeFrame::Handle(const FrameNotice& notice)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        notices_.push_back(notice);
    }
    log_.Add("code " + std::to_string(notice.code));
    if (handler)
        handler(notice);
}

// On the GUI thread the notice is handled directly, since queueing it and waiting would block the
// one thread that empties the queue. Returns 0 once handled, or 1 when closing cuts the wait
// short.
int FakeFrame::Send(FrameNotice notice)
{
    if (OnGuiThread()) {
        Handle(notice);
        return 0;
    }
    // Shared with the queued task, because a send given up on closing returns while that task may
    // still be in the queue and set the value later.
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> answered = answer->get_future();
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (closing_)
            return 1;
    }
    Enqueue([this, notice, answer] {
        Handle(notice);
        answer->set_value(0);
    });
    // Closing answers a waiting send with 1.
    while (answered.wait_for(1ms) != std::future_status::ready) {
        std::lock_guard<std::mutex> guard(lock_);
        if (closing_)
            return 1;
    }
    return answered.get();
}

void FakeFrame::Post(FrameNotice notice)
{
    Enqueue([this, notice] { Handle(notice); });
}

void FakeFrame::RunOnGui(std::function<void()> work)
{
    if (OnGuiThread())
        work();
    else
        Enqueue(std::move(work));
}

bool FakeFrame::WaitProcessingEvents(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard<std::mutex> guard(lock_);
                if (queue_.empty())
                    break;
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs with the lock released, so a task can queue further tasks; the inner loop picks
            // those up as well before done is asked.
            task();
        }
        if (done())
            return true;
        std::unique_lock<std::mutex> guard(lock_);
        if (std::chrono::steady_clock::now() >= end)
            return false;
        // Waits at most 1 ms at a time, because done may depend on worker state whose changes do
        // not notify this condition.
        queued_.wait_for(guard, 1ms, [this] { return !queue_.empty(); });
    }
}

void FakeFrame::BeginClosing()
{
    std::lock_guard<std::mutex> guard(lock_);
    closing_ = true;
}

std::vector<FrameNotice> FakeFrame::Notices() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return notices_;
}

// An address without a statement gives a default record rather than an error.
assembler::CodeRecord FakeImage::RecordAt(int32_t address)
{
    const auto found = records.find(address);
    return found == records.end() ? assembler::CodeRecord{} : found->second;
}

assembler::CodeRecord FakeImage::CurrentPosition()
{
    std::lock_guard<std::mutex> guard(lock_);
    return current_;
}

void FakeImage::SetCurrentPosition(const assembler::CodeRecord& position)
{
    std::lock_guard<std::mutex> guard(lock_);
    current_ = position;
}

int FakeImage::FindSourceFileIndex(std::string_view path)
{
    if (path == "A.ASM")
        return 0;
    if (path == "B.ASM")
        return 1;
    return -1;
}

int32_t FakeImage::FindLine(int file, uint32_t line)
{
    for (const auto& [address, record] : records)
        if (record.file == file && record.line == line)
            return address;
    return -1;
}

int32_t FakeImage::FindLabelAddress(std::string_view name)
{
    const auto found = labels.find(std::string(name));
    return found == labels.end() ? -1 : found->second;
}

void FakeImage::AddStatement(int32_t address, uint16_t file, uint32_t line)
{
    records[address] = assembler::CodeRecord{line, file, assembler::kMarkStatementStart, 0};
}

EngineFixture::EngineFixture()
    : engine(DebuggerHosts{shell, frame, clock, image, target, lu, runWindow, luInfo}), run(engine.Run())
{
    target.run = &run;
    image.AddStatement(0, 0, 10);
    image.AddStatement(4, 0, 12);
}

void EngineFixture::Settle()
{
    // Pumping has to come before the wait for the workers: one that is blocked in Send needs this
    // thread to handle its notice. The last pump runs what the workers queued just before they
    // ended.
    frame.PumpUntil([this] { return run.busy == 0 && run.runThreadActive == 0 && run.commandThreadActive == 0; });
    engine.Workers().WaitForAll(5s);
    frame.PumpUntil([] { return true; });
}

void EngineFixture::StartIceSession()
{
    target.icePresent = true;
    engine.Commands().OnDebugReset();
    Settle();
}

} // namespace debugger::testing

// A script read and prepared on a thread of its own while the compile takes
// its lines, block after block, in order. The reader never waits for the
// compile: blocks handed back are used again, and the thread is done as
// soon as the last line is read. When the compile asks for lines before the
// thread has begun, it reads them itself and the thread does nothing.
#pragma once

#include "reader/source_reader.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

namespace lubrik {

class ReadingThread {
public:
    // Starts reading `text`, which must outlive the lines; `lineCount` is
    // what is known of their number. Throws std::system_error when no thread
    // can be made.
    ReadingThread(SourceReader& reader, std::string_view text, size_t lineCount);
    // Waits until the reader is done.
    ~ReadingThread();
    ReadingThread(const ReadingThread&) = delete;
    ReadingThread& operator=(const ReadingThread&) = delete;

    // The next lines, valid until the next call; none once all are taken.
    // A failure of the reader is thrown here after the lines it had read.
    std::span<const SourceLine> Next();
    // Waits until every line is read: the reader's errors are complete, and
    // it reads no file any more.
    void WaitUntilRead();

private:
    void Run();
    void HandOver(std::vector<SourceLine>& block);
    std::vector<SourceLine> FreeBlock();

    SourceReader& reader_;
    std::string_view text_;
    size_t lineCount_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::vector<SourceLine>> handedOver_;
    std::vector<std::vector<SourceLine>> free_;
    std::vector<SourceLine> taken_; // the block Next gave out last
    bool started_ = false;
    bool done_ = false; // or taken over by Next before the thread began
    std::exception_ptr failure_;
    std::thread thread_; // last: it starts once the rest is made
};

} // namespace lubrik

// The disk side of an output file on a thread of its own: the compile fills
// one buffer while the thread converts and writes the ones handed over, and
// the thread makes the file durable as soon as its last byte has come, so
// that the waits for the disk overlap the rest of the compile. A few buffers
// go round between the two; the compile waits only when all of them are full.
// The thread starts with the second buffer handed over: a file that fits in
// one, and any file where no thread can be made, is written on the caller's
// thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace lubrik {

class WritingThread {
public:
    // `take` gets the handed-over bytes in order, `finish` runs after the
    // last of them; both on the thread.
    WritingThread(size_t bufferSize, std::function<void(std::string_view)> take, std::function<void()> finish);
    // Ends the thread at once: bytes it has not taken yet are dropped, and
    // `finish` runs only if it had begun.
    ~WritingThread();
    WritingThread(const WritingThread&) = delete;
    WritingThread& operator=(const WritingThread&) = delete;

    // A buffer of `bufferSize` bytes that is the caller's until handed over.
    char* FreeBuffer();
    // Hands the first `size` bytes of a buffer from FreeBuffer to the thread.
    void HandOver(char* buffer, size_t size);
    // No more bytes come: the thread runs `finish` after the last ones.
    void Finish();
    // Waits until `finish` has run.
    void Wait();

private:
    struct Piece {
        char* buffer;
        size_t size;
    };

    void Run();
    // Without a thread: what was handed over is taken on the caller's thread.
    void TakeHandedOver();

    std::function<void(std::string_view)> take_;
    std::function<void()> finish_;
    std::vector<std::unique_ptr<char[]>> storage_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<char*> free_;
    std::deque<Piece> handedOver_;
    bool finishing_ = false;
    bool stopping_ = false;
    bool finished_ = false;
    bool threadFailed_ = false;
    std::thread thread_;
};

} // namespace lubrik

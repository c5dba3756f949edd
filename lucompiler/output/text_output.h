// Where generated text goes: the .ASM, .DBG and .LOG files, or a string in
// tests. Writers use '\n' alone, unless a file is told they end lines with
// CR LF already; the files store CR LF.
#pragma once

#include "hostif/lu_host_interface.h"
#include "output/writing_thread.h"
#include "platform/atomic_file.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace lubrik {

// Most writes are a few bytes: they are copied into the output's buffer, and
// only a full buffer costs a call into the output behind it. The line ends
// are counted when someone asks, over the bytes written since the last time,
// and only by an output that is asked at all: counting reads every byte.
class TextOutput {
public:
    enum class LineEndCount { kNotKept, kKept };

    explicit TextOutput(LineEndCount count = LineEndCount::kKept) : countsLineEnds_(count == LineEndCount::kKept) {}
    virtual ~TextOutput() = default;

    void Write(std::string_view bytes)
    {
        if (bytes.size() <= static_cast<size_t>(end_ - next_))
            next_ = std::copy(bytes.begin(), bytes.end(), next_);
        else
            WriteThrough(bytes);
    }
    TextOutput& operator<<(std::string_view bytes)
    {
        Write(bytes);
        return *this;
    }
    // Text made in place, at most `kMaxSize` bytes: `make` writes it from the
    // pointer it gets and returns its end. Short pieces made by the many,
    // numbers above all, are then not copied once more.
    template <size_t kMaxSize, typename Make> void WriteMade(Make make)
    {
        if (static_cast<size_t>(end_ - next_) >= kMaxSize) {
            next_ = make(next_);
            return;
        }
        char aside[kMaxSize];
        Write(std::string_view(aside, static_cast<size_t>(make(aside) - aside)));
    }
    // The '\n' written so far, so that a writer knows the number of the line
    // its next text begins. Only an output that keeps the count is asked.
    long LineEnds() const;
    // A text whose line ends the writer knows already (a copy of text it
    // counted before): they are added to the count, not counted again.
    void WriteCounted(std::string_view bytes, long lineEnds)
    {
        // Copies follow each other: nothing before is left to count.
        if (counted_ == next_ && bytes.size() <= static_cast<size_t>(end_ - next_)) {
            next_ = std::copy(bytes.begin(), bytes.end(), next_);
            counted_ = next_;
            lineEnds_ += lineEnds;
        } else {
            WriteCountedThrough(bytes, lineEnds);
        }
    }

protected:
    // An output without a buffer takes every write as it comes. Take may
    // keep the buffer it was handed and give the output another one here.
    void SetBuffer(char* storage, size_t size);
    // Hands what the buffer holds to Take.
    void Flush();

private:
    // Takes the text in the order written: a buffer's worth at a time, or one
    // write too large for the buffer.
    virtual void Take(std::string_view bytes) = 0;
    void WriteThrough(std::string_view bytes);
    void WriteCountedThrough(std::string_view bytes, long lineEnds);
    void CountUpTo(const char* end) const;

    char* begin_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    bool countsLineEnds_;
    // The buffered bytes before counted_ are in lineEnds_.
    mutable const char* counted_ = nullptr;
    mutable long lineEnds_ = 0;
};

class StringOutput : public TextOutput {
public:
    const std::string& Text() const { return text_; }

private:
    void Take(std::string_view bytes) override { text_.append(bytes); }

    std::string text_;
};

// A generated file. Nothing on disk changes until Close, which replaces the
// old file only when every byte was written. The bytes go to disk on a
// thread of the file's own while the compile goes on.
class CrLfFileOutput : public TextOutput {
public:
    // How the writers end lines: with LF alone, which gains its CR on the
    // way, or with CR LF already, stored as it comes.
    enum class LineEndForm { kLf, kCrLf };

    explicit CrLfFileOutput(const std::filesystem::path& path, LineEndCount count = LineEndCount::kNotKept,
                            LineEndForm form = LineEndForm::kLf);
    ~CrLfFileOutput() override;
    // The file opened and Close has not come yet.
    bool IsOpen() const { return thread_ != nullptr; }
    // No more text comes: the file goes to disk while the caller goes on.
    // Close still decides whether it replaces the old one.
    void Finish();
    // No more text comes: the file replaces the old one as soon as it is on
    // disk, while the caller goes on; Close waits for that.
    void FinishAndReplace();
    // Replaces the old file once the new one is on disk. False when the file
    // never opened or a write, the sync, the close or the replacement
    // failed; the old file is then left as it was.
    bool Close();
    // Why the file could not be opened or written ("Permission denied").
    const std::string& Failure() const { return failure_; }

private:
    static constexpr size_t kBufferSize = 64 * 1024;
    static constexpr size_t kWritebackBytes = 1024 * 1024;
    // Converted half a buffer at a time: the converted piece's room stays
    // below the 128 KiB from which allocators map and unmap each block.
    static constexpr size_t kPieceSize = kBufferSize / 2;

    void NoteFailure();
    void Take(std::string_view bytes) override;
    // On the writing thread: the bytes with CR LF line ends into the file;
    // after the last of them, the file on disk and, when asked, in place.
    void Store(std::string_view bytes);
    void Settle();

    const std::filesystem::path path_;
    // Drops a large old file's cached pages beside the compile and the writing
    // thread, which must not keep the compile waiting for buffers meanwhile.
    std::jthread pageDropper_;
    std::unique_ptr<platform::AtomicFileWriter> writer_;
    // A piece converted: every LF may gain a CR.
    // None when the text comes with CR LF.
    std::unique_ptr<char[]> converted_;
    char lastByte_ = 0;
    // Written since the disk was last asked to start on them.
    size_t unsentBytes_ = 0;
    std::string failure_;
    char* buffer_ = nullptr; // the one being filled
    // Set before the thread is told to finish, read by it after.
    bool replaceWhenWritten_ = false;
    bool replaced_ = false;
    // Last, so that it ends before what its thread uses.
    std::unique_ptr<WritingThread> thread_;
};

// The C sink through which the host writes into one of our outputs.
LuTextSink AsTextSink(TextOutput& output);

} // namespace lubrik

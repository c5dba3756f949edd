// Where generated text goes: the .ASM, .DBG and .LOG files, or a string in
// tests. Writers use '\n' alone; the files store CR LF.
#pragma once

#include "hostif/lu_host_interface.h"
#include "platform/atomic_file.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lubrik {

class TextOutput {
public:
    virtual ~TextOutput() = default;
    virtual void Write(std::string_view bytes) = 0;
    TextOutput& operator<<(std::string_view bytes)
    {
        Write(bytes);
        return *this;
    }
};

class StringOutput : public TextOutput {
public:
    void Write(std::string_view bytes) override { text_.append(bytes); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A generated file. Nothing on disk changes until Close, which replaces the
// old file only when every byte was written. Writes gather in a buffer of
// fixed size, so that many small writes cost no call into the file each.
class CrLfFileOutput : public TextOutput {
public:
    explicit CrLfFileOutput(const std::filesystem::path& path);
    bool IsOpen() const { return writer_ && writer_->IsOpen(); }
    void Write(std::string_view bytes) override;
    // False when the file never opened or a write, the close or the
    // replacement failed; the old file is then left as it was.
    bool Close();
    // Why the file could not be opened or written ("Permission denied").
    const std::string& Failure() const { return failure_; }

private:
    static constexpr size_t kBufferSize = 256 * 1024;

    void NoteFailure();
    void Append(std::string_view piece);
    void Flush();

    std::unique_ptr<platform::AtomicFileWriter> writer_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
    char lastByte_ = 0;
    std::string failure_;
};

// The C sink through which the host writes into one of our outputs.
LuTextSink AsTextSink(TextOutput& output);

} // namespace lubrik

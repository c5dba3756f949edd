#include "output/text_output.h"


namespace lubrik {

CrLfFileOutput::CrLfFileOutput(const std::filesystem::path& path)
    : writer_(std::make_unique<platform::AtomicFileWriter>(path)),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize))
{
    if (!writer_->IsOpen())
        NoteFailure();
}

void CrLfFileOutput::NoteFailure()
{
    // The writer names its temporary file; the reason behind it is what a user needs.
    const std::string& error = writer_->Error();
    size_t separator = error.rfind(": ");
    failure_ = separator == std::string::npos ? error : error.substr(separator + 2);
}

void CrLfFileOutput::Write(std::string_view bytes)
{
    if (!IsOpen())
        return;
    // A piece takes at most twice its size in the buffer: every LF may gain a CR.
    constexpr size_t kPiece = kBufferSize / 2;
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, kPiece);
        if (kBufferSize - used_ < 2 * piece.size())
            Flush();
        Append(piece);
        bytes.remove_prefix(piece.size());
    }
}

// Byte by byte: most writes are a few bytes, for which calls to find the
// line ends and copy the runs between them cost more than the bytes.
void CrLfFileOutput::Append(std::string_view piece)
{
    char* out = buffer_.get() + used_;
    char previous = lastByte_;
    for (char c : piece) {
        // Text that already carries CR LF (a host macro body) keeps it.
        if (c == '\n' && previous != '\r')
            *out++ = '\r';
        *out++ = c;
        previous = c;
    }
    lastByte_ = previous;
    used_ = static_cast<size_t>(out - buffer_.get());
}

void CrLfFileOutput::Flush()
{
    writer_->Write(buffer_.get(), used_);
    used_ = 0;
}

bool CrLfFileOutput::Close()
{
    if (!IsOpen())
        return false;
    Flush();
    bool committed = writer_->Commit();
    if (!committed)
        NoteFailure();
    writer_.reset();
    return committed;
}

LuTextSink AsTextSink(TextOutput& output)
{
    return LuTextSink{&output, [](void* context, const char* bytes, size_t length) {
                          static_cast<TextOutput*>(context)->Write(std::string_view(bytes, length));
                      }};
}

} // namespace lubrik

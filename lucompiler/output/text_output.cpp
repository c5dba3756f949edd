#include "output/text_output.h"

namespace lubrik {

long TextOutput::LineEnds() const
{
    CountUpTo(next_);
    return lineEnds_;
}

void TextOutput::SetBuffer(char* storage, size_t size)
{
    begin_ = next_ = storage;
    end_ = storage + size;
    counted_ = storage;
}

void TextOutput::Flush()
{
    if (next_ == begin_)
        return;
    CountUpTo(next_);
    Take(std::string_view(begin_, static_cast<size_t>(next_ - begin_)));
    next_ = begin_;
    counted_ = begin_;
}

void TextOutput::WriteThrough(std::string_view bytes)
{
    Flush();
    if (bytes.size() <= static_cast<size_t>(end_ - next_)) {
        next_ = std::copy(bytes.begin(), bytes.end(), next_);
        return;
    }
    lineEnds_ += std::count(bytes.begin(), bytes.end(), '\n');
    Take(bytes);
}

void TextOutput::CountUpTo(const char* end) const
{
    lineEnds_ += std::count(counted_, end, '\n');
    counted_ = end;
}

CrLfFileOutput::CrLfFileOutput(const std::filesystem::path& path)
    : writer_(std::make_unique<platform::AtomicFileWriter>(path)),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)),
      converted_(std::make_unique_for_overwrite<char[]>(2 * kBufferSize))
{
    SetBuffer(buffer_.get(), kBufferSize);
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

void CrLfFileOutput::Take(std::string_view bytes)
{
    if (!IsOpen())
        return;
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, kBufferSize);
        char* out = converted_.get();
        char previous = lastByte_;
        for (char c : piece) {
            // Text that already carries CR LF (a host macro body) keeps it.
            if (c == '\n' && previous != '\r')
                *out++ = '\r';
            *out++ = c;
            previous = c;
        }
        lastByte_ = previous;
        writer_->Write(converted_.get(), static_cast<size_t>(out - converted_.get()));
        bytes.remove_prefix(piece.size());
    }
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

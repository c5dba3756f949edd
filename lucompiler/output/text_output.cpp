#include "output/text_output.h"

namespace lubrik {

CrLfFileOutput::CrLfFileOutput(const std::filesystem::path& path)
    : writer_(std::make_unique<platform::AtomicFileWriter>(path))
{
    if (!writer_->IsOpen())
        NoteFailure();
    buffer_.reserve(kBufferSize);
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
    if (!IsOpen() || bytes.empty())
        return;
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1) {
        buffer_.append(bytes.substr(start, end - start));
        // Text that already carries CR LF (a host macro body) keeps it.
        if ((end > 0 ? bytes[end - 1] : lastByte_) != '\r')
            buffer_ += '\r';
        buffer_ += '\n';
    }
    buffer_.append(bytes.substr(start));
    lastByte_ = bytes.back();
    if (buffer_.size() >= kBufferSize)
        Flush();
}

void CrLfFileOutput::Flush()
{
    writer_->Write(buffer_);
    buffer_.clear();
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

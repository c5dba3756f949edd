#include "output/text_output.h"

namespace lubrik {

CrLfFileOutput::CrLfFileOutput(const std::filesystem::path& path)
    : writer_(std::make_unique<platform::AtomicFileWriter>(path))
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
    if (!IsOpen() || bytes.empty())
        return;
    std::string converted;
    converted.reserve(bytes.size() + bytes.size() / 16);
    char previous = lastByte_;
    for (char c : bytes) {
        // Text that already carries CR LF (a host macro body) keeps it.
        if (c == '\n' && previous != '\r')
            converted += '\r';
        converted += c;
        previous = c;
    }
    lastByte_ = previous;
    writer_->Write(converted);
}

bool CrLfFileOutput::Close()
{
    if (!IsOpen())
        return false;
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

#include "assembler/error_log_file.h"

#include "platform/atomic_file.h"

#include <system_error>

namespace assembler {

ErrorLogFile::ErrorLogFile(const std::filesystem::path& path, bool wanted) : path_(path)
{
    if (wanted) {
        writer_ = std::make_unique<platform::AtomicFileWriter>(path);
        if (writer_->IsOpen())
            return;
        writer_.reset(); // a log that cannot be opened is simply not written
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored); // a stale log must not survive a new build
}

ErrorLogFile::~ErrorLogFile() = default;

void ErrorLogFile::Append(std::string_view text)
{
    if (!writer_)
        return;
    size_t start = 0;
    for (size_t newline = text.find('\n'); newline != std::string_view::npos;
         start = newline + 1, newline = text.find('\n', start)) {
        writer_->Write(text.substr(start, newline - start));
        writer_->Write("\r\n");
    }
    writer_->Write(text.substr(start));
}

bool ErrorLogFile::Close()
{
    if (!writer_)
        return false;
    bool written = writer_->Commit();
    writer_.reset();
    return written;
}

} // namespace assembler

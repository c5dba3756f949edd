// The .ERR log of an unattended build: every message line with CR LF line
// ends, written beside the source through an atomic write.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform { class AtomicFileWriter; }

namespace assembler {

class ErrorLogFile {
public:
    // Deletes the old log at `path`; opens a new one only when `wanted`.
    ErrorLogFile(const std::filesystem::path& path, bool wanted);
    ~ErrorLogFile();

    bool IsOpen() const { return writer_ != nullptr; }
    // Appends `text`; each '\n' becomes CR LF.
    void Append(std::string_view text);
    // Writes the file; false when it could not be written.
    bool Close();

private:
    std::unique_ptr<platform::AtomicFileWriter> writer_;
};

} // namespace assembler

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
    // Opens a new log at `path` when `wanted`, which replaces the old one
    // once it is written whole; otherwise deletes the old one, as it does
    // when the new one cannot be opened.
    ErrorLogFile(const std::filesystem::path& path, bool wanted);
    ~ErrorLogFile();

    bool IsOpen() const { return writer_ != nullptr; }
    // Appends `text`; each '\n' becomes CR LF.
    void Append(std::string_view text);
    // Writes the file; false when it could not be written (the old one stays).
    bool Close();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::unique_ptr<platform::AtomicFileWriter> writer_;
};

} // namespace assembler

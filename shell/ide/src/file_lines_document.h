// The document the templates show until their editors come: a file read as
// lines of text, or a binary file as a dump of 8 bytes a line. Read-only.
#pragma once

#include "ide_document.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shell {

class FileLinesDocument : public IdeDocument {
public:
    enum class Form { Text, Dump };
    static constexpr int kDumpBytesPerLine = 8;

    explicit FileLinesDocument(Form form) : form_(form) {}

    // Only a regular file is read; anything else is refused with
    // "Failed to open file (%s).".
    bool OnOpenDocument(const std::string& path) override;
    bool ReloadIfChanged() override;

    Form GetForm() const { return form_; }
    int LineCount() const;
    // A text line's bytes without its line end, or a dump line:
    // "00000010: 0A 1B ..  ........".
    std::string Line(int index) const;

private:
    bool Read(const std::filesystem::path& path);

    Form form_;
    std::string bytes_;
    std::vector<size_t> lineStarts_; // text: the first byte of each line
    std::optional<std::filesystem::file_time_type> readTime_;
};

} // namespace shell

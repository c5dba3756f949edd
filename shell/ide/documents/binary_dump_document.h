// The document of the memory-dump template until its view comes: a binary
// file shown as a dump of 8 bytes a line. Read-only.
#pragma once

#include "ide/documents/ide_document.h"
#include "ide/documents/text_lines.h"

#include <filesystem>
#include <optional>
#include <string>

namespace shell {

class BinaryDumpDocument : public IdeDocument, public TextLines {
public:
    static constexpr int kBytesPerLine = 8;

    // Only a regular file is read; anything else is refused with
    // "Failed to open file (%s).".
    bool OnOpenDocument(const std::string& path) override;
    bool ReloadIfChanged() override;

    int LineCount() const override;
    // "00000010: 0A 1B ..  ........": the offset, the bytes, their characters.
    std::string LineText(int line) const override;

private:
    bool Read(const std::filesystem::path& path);

    std::string bytes_;
    std::optional<std::filesystem::file_time_type> readTime_;
};

} // namespace shell

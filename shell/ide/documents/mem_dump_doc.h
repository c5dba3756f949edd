// MemDumpDoc: the document of the memory-dump template: a file mapped
// read-only and shown as a dump. It is never modified; Save and Save As are
// disabled while its window is active.
#pragma once

#include "ide/documents/ide_document.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

class QFile;

namespace shell {

class MemDumpDoc : public IdeDocument {
public:
    MemDumpDoc();
    ~MemDumpDoc() override;

    // Only a regular file opens; anything else is refused with
    // "Failed to open file (%s).". An empty file opens empty.
    bool OnOpenDocument(const std::string& path) override;
    // Maps the file again when its time or size changed on disk.
    bool ReloadIfChanged() override;

    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;

    // The file's bytes while the document lives (until a reload); null when
    // it is empty.
    const std::uint8_t* Bytes() const { return bytes_; }
    std::size_t Size() const { return size_; }

private:
    bool Map(const std::filesystem::path& path);

    std::unique_ptr<QFile> file_;
    const std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::optional<std::filesystem::file_time_type> mappedTime_;
};

} // namespace shell

/*
 * Maps a file into memory for a dump window and keeps its time and size to notice changes on disk.
 * Opening and reloading both go through Map, which replaces the old mapping only after the new one
 * has succeeded. Views hold the raw pointer from Bytes, so they must fetch it again after each
 * reload.
 */
#include "ide/documents/mem_dump_doc.h"

#include "commands/command_ids.h"
#include "paths/app_message.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <QFile>

namespace shell {

MemDumpDoc::MemDumpDoc() = default;

MemDumpDoc::~MemDumpDoc() = default;

bool MemDumpDoc::OnOpenDocument(const std::string& path)
{
    if (!Map(path)) {
        AppMessageBox("Failed to open file (" + path + ").");
        return false;
    }
    return true;
}

// Mapped, not read: a large file costs no memory until it is looked at.
bool MemDumpDoc::Map(const std::filesystem::path& path)
{
    if (!platform::CanReadRegularFile(path))
        return false;
    auto file = std::make_unique<QFile>(QString::fromStdString(path.string()));
    if (!file->open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file->size();
    const std::uint8_t* bytes = nullptr;
    // An empty file cannot be mapped, so it is held as a null pointer with size 0.
    if (size > 0) {
        bytes = file->map(0, size);
        if (!bytes)
            return false;
    }
    // Replacing file_ destroys the previous QFile and with it the old mapping, so earlier pointers
    // end here.
    file_ = std::move(file);
    bytes_ = bytes;
    size_ = static_cast<std::size_t>(size);
    mappedTime_ = platform::FileModifiedTime(path);
    return true;
}

bool MemDumpDoc::ReloadIfChanged()
{
    if (PathName().empty())
        return false;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(PathName(), error);
    // Either difference is enough: 4096 bytes mapped and 1024 on disk reloads even when the time
    // is equal. A size that cannot be read also leads to Map, whose failure keeps the old mapping
    // and answers false.
    if (platform::FileModifiedTime(PathName()) == mappedTime_ && !error && size == size_)
        return false;
    return Map(PathName());
}

bool MemDumpDoc::OnCommand(int id)
{
    // A dump is never saved.
    if (id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS)
        return true;
    return IdeDocument::OnCommand(id);
}

std::optional<CommandState> MemDumpDoc::UpdateCommand(int id)
{
    if (id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS)
        return CommandState{false, false};
    return IdeDocument::UpdateCommand(id);
}

} // namespace shell

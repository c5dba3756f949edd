/*
 * Reads a whole file into memory and formats it as a hex dump one line at a time, on request.
 * Opening and reloading share Read, which replaces the bytes only after a successful read, so a
 * failed reload leaves the earlier contents on show.
 */
#include "ide/documents/binary_dump_document.h"

#include "paths/app_message.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <cstdio>
#include <system_error>

namespace shell {

bool BinaryDumpDocument::OnOpenDocument(const std::string& path)
{
    if (!Read(path)) {
        AppMessageBox("Failed to open file (" + path + ").");
        return false;
    }
    return true;
}

bool BinaryDumpDocument::Read(const std::filesystem::path& path)
{
    std::optional<std::string> bytes = platform::ReadRegularFile(path);
    if (!bytes)
        return false;
    bytes_ = std::move(*bytes);
    readTime_ = platform::FileModifiedTime(path);
    return true;
}

bool BinaryDumpDocument::ReloadIfChanged()
{
    // The times are compared for inequality, so a file replaced by an older one is read again too.
    // True means that new bytes are held.
    if (PathName().empty() || platform::FileModifiedTime(PathName()) == readTime_)
        return false;
    return Read(PathName());
}

int BinaryDumpDocument::LineCount() const
{
    // Rounds up: 17 bytes make 3 lines, and an empty file makes none.
    return static_cast<int>((bytes_.size() + kBytesPerLine - 1) / kBytesPerLine);
}

std::string BinaryDumpDocument::LineText(int line) const
{
    if (line < 0 || line >= LineCount())
        return {};
    const size_t start = static_cast<size_t>(line) * kBytesPerLine;
    const size_t count = std::min<size_t>(kBytesPerLine, bytes_.size() - start);
    char text[24]; // room for any size_t offset
    std::snprintf(text, sizeof text, "%08zX:", start);
    std::string out = text;
    std::string chars;
    for (size_t i = 0; i < kBytesPerLine; ++i) {
        if (i < count) {
            const unsigned char byte = static_cast<unsigned char>(bytes_[start + i]);
            std::snprintf(text, sizeof text, " %02X", byte);
            out += text;
            chars += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
        } else {
            // As wide as one " %02X" column, so the characters of a short last line stay aligned.
            out += "   ";
        }
    }
    return out + "  " + chars;
}

} // namespace shell

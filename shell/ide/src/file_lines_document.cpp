/*
 * Reads a file into memory and serves it line by line, either as text through a table of line
 * starts or as a hex dump worked out on demand. Read fills the bytes, the time stamp and the table
 * together, and the line methods depend on all of them matching.
 */
#include "file_lines_document.h"

#include "paths/app_message.h"
#include "platform/paths.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace shell {

bool FileLinesDocument::OnOpenDocument(const std::string& path)
{
    if (!Read(path)) {
        AppMessageBox("Failed to open file (" + path + ").");
        return false;
    }
    return true;
}

bool FileLinesDocument::Read(const std::filesystem::path& path)
{
    // The error code form keeps a path that cannot be queried from throwing; it is simply refused.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    // Members change only after the whole read succeeded, so a failed reload keeps the old lines
    // and the old time.
    bytes_ = std::move(bytes);
    readTime_ = platform::FileModifiedTime(path);
    lineStarts_.clear();
    if (form_ == Form::Text) {
        // CR LF, LF and CR alone end a line; a last line without an end counts.
        lineStarts_.push_back(0);
        // For "a\r\nb\n" the starts become 0, 3 and 5; CR LF is stepped over as one end. The last
        // start equals the size of 5 and is dropped below, leaving two lines. An empty file keeps
        // its single start and counts as one empty line.
        for (size_t i = 0; i < bytes_.size(); ++i) {
            if (bytes_[i] == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n')
                ++i;
            if (bytes_[i] == '\r' || bytes_[i] == '\n')
                lineStarts_.push_back(i + 1);
        }
        if (lineStarts_.size() > 1 && lineStarts_.back() == bytes_.size())
            lineStarts_.pop_back();
    }
    return true;
}

bool FileLinesDocument::ReloadIfChanged()
{
    if (PathName().empty() || platform::FileModifiedTime(PathName()) == readTime_)
        return false;
    return Read(PathName());
}

int FileLinesDocument::LineCount() const
{
    if (form_ == Form::Text)
        return static_cast<int>(lineStarts_.size());
    // Rounds up, so 17 bytes give three dump lines and an empty file gives none.
    return static_cast<int>((bytes_.size() + kDumpBytesPerLine - 1) / kDumpBytesPerLine);
}

std::string FileLinesDocument::Line(int index) const
{
    if (index < 0 || index >= LineCount())
        return {};
    const size_t line = static_cast<size_t>(index);
    if (form_ == Form::Text) {
        size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : bytes_.size();
        // Stopping at the line's start keeps an empty line empty instead of running into the one
        // before.
        while (end > lineStarts_[line] && (bytes_[end - 1] == '\n' || bytes_[end - 1] == '\r'))
            --end;
        return bytes_.substr(lineStarts_[line], end - lineStarts_[line]);
    }
    const size_t start = line * kDumpBytesPerLine;
    const size_t count = std::min<size_t>(kDumpBytesPerLine, bytes_.size() - start);
    char text[16];
    std::snprintf(text, sizeof text, "%08zX:", start);
    std::string out = text;
    std::string chars;
    for (size_t i = 0; i < kDumpBytesPerLine; ++i) {
        if (i < count) {
            const unsigned char byte = static_cast<unsigned char>(bytes_[start + i]);
            std::snprintf(text, sizeof text, " %02X", byte);
            out += text;
            chars += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
        } else {
            // Blanks as wide as one byte's text keep the character column aligned in a short last
            // line.
            out += "   ";
        }
    }
    return out + "  " + chars;
}

} // namespace shell

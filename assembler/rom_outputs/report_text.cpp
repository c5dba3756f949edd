/*
 * Formats the line that describes an output file and writes report text to disk with CR LF line
 * ends. A ReportFile is used in the order Open, any number of Append calls, then Commit or
 * Discard. Its writer exists only between those steps, and a failed Append drops it, so later
 * Append and Commit calls return false until the next Open.
 */
#include "assembler/rom_outputs.h"

#include "assembler/source_file_list.h"
#include "assembler/text_format.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <chrono>
#include <ctime>

namespace assembler {

std::optional<std::string> FileTimeText(const std::filesystem::path& path)
{
    const auto modified = platform::FileModifiedTime(path);
    if (!modified)
        return std::nullopt;
    // The file clock has its own epoch and may tick finer than the system clock, so the time is
    // converted first and then cast to the duration that to_time_t takes.
    const auto systemTime = std::chrono::file_clock::to_sys(*modified);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(systemTime));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return std::nullopt;
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The C library's time text without its weekday: "Mmm dd hh:mm".
    char text[32];
    // The day is padded to three places, which also separates it from the month: "Mar  5 07:09",
    // always 12 characters for a four-digit time.
    std::snprintf(text, sizeof text, "%.3s%3d %.2d:%.2d", kMonths[local.tm_mon % 12], local.tm_mday,
                  local.tm_hour, local.tm_min);
    return std::string(text);
}

std::string FileInfoLine(std::string_view shownPath)
{
    // Only the lookup uses the resolved path; the line shows the name as the caller gave it.
    const std::filesystem::path path = platform::ResolveUserPath(shownPath);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return FormatText("%s:???\t\t", {shownPath});
    const long long length = static_cast<long long>(size);
    if (const std::optional<std::string> time = FileTimeText(path))
        return FormatText("%20s   Date:%12s   Length:%8d Byte  ", {FileNameOnly(shownPath), *time, length});
    // Reached when the size could be read but the time could not; this form shows the whole path,
    // not just the file name.
    return FormatText("%20s    Date:loss  time     Length:%8d   ", {shownPath, length});
}

namespace {

// Puts a CR before every line feed. Text must come with bare line feeds, as "\r\n" would turn into
// "\r\r\n".
std::string ReportBytes(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

} // namespace

bool WriteReportText(const std::filesystem::path& path, std::string_view text)
{
    return platform::WriteFileAtomically(path, ReportBytes(text));
}

// Defined where AtomicFileWriter is a complete type, which destroying a unique_ptr to it requires.
ReportFile::ReportFile() = default;
ReportFile::~ReportFile() = default;

bool ReportFile::Open(const std::filesystem::path& path, std::string_view text, platform::Durability durability)
{
    path_ = path;
    writer_ = std::make_unique<platform::AtomicFileWriter>(path, durability);
    return Append(text);
}

bool ReportFile::Append(std::string_view text)
{
    // Handed to the file at once, so that a write that fails is reported
    // where the report is made, as when each part was a file of its own.
    if (writer_ && writer_->Write(ReportBytes(text)) && writer_->Flush())
        return true;
    // Dropping the writer makes the failure stick: a later Commit cannot publish a report with a
    // part missing.
    writer_.reset();
    return false;
}

bool ReportFile::Commit()
{
    const bool written = writer_ && writer_->Commit();
    // The writer goes whether or not the commit worked, so a second Commit returns false.
    writer_.reset();
    return written;
}

void ReportFile::Discard() { writer_.reset(); }

} // namespace assembler

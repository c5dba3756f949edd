#include "assembler/rom_outputs.h"

#include "assembler/source_file_list.h"
#include "assembler/text_format.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <chrono>
#include <ctime>

namespace assembler {

std::optional<std::string> FileTimeText(const std::filesystem::path& path)
{
    const auto modified = platform::FileModifiedTime(path);
    if (!modified)
        return std::nullopt;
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
    std::snprintf(text, sizeof text, "%.3s%3d %.2d:%.2d", kMonths[local.tm_mon % 12], local.tm_mday,
                  local.tm_hour, local.tm_min);
    return std::string(text);
}

std::string FileInfoLine(std::string_view shownPath)
{
    const std::filesystem::path path = platform::ResolveUserPath(shownPath);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return FormatText("%s:???\t\t", {shownPath});
    const long long length = static_cast<long long>(size);
    if (const std::optional<std::string> time = FileTimeText(path))
        return FormatText("%20s   Date:%12s   Length:%8d Byte  ", {FileNameOnly(shownPath), *time, length});
    return FormatText("%20s    Date:loss  time     Length:%8d   ", {shownPath, length});
}

bool WriteReportText(const std::filesystem::path& path, std::string_view text, bool append)
{
    std::string bytes = append ? platform::ReadRegularFile(path).value_or(std::string()) : std::string();
    bytes.reserve(bytes.size() + text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return platform::WriteFileAtomically(path, bytes);
}

bool WriteEpromReport(const std::filesystem::path& reportPath, const std::filesystem::path& binPath,
                      uint16_t byteSum, uint16_t wordSum, uint16_t wordXor)
{
    const std::string section = FormatText(
        "\nEPROM:   %s\nBin file Check Sum: %x\nRom data Check Sum: %x\n"
        "ROM data XOR checksum(Start from 0x30h): %x\n\n\n",
        {FileInfoLine(binPath.string()), byteSum, wordSum, wordXor});
    return WriteReportText(reportPath, section, true);
}

} // namespace assembler

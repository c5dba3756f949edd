/*
 * Reads and writes the converters' whole files and reports failed writes to the host. Logs pass
 * through AppendToLogFile, which joins the old bytes and the new text and writes the file anew.
 * The writer's error text travels back through a string to ReportWriteFailure, which makes the
 * host message.
 */
#include "files/file_bytes.h"

#include "messages/format.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace vawen {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path)
{
    return platform::ReadRegularFile(path);
}

std::string ToCrLf(std::string_view text)
{
    // The text must come with bare LF line ends: a CR that is already there is kept, so CR LF
    // would turn into CR CR LF.
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        out.append(text.substr(start, end - start));
        out += "\r\n";
    }
    out.append(text.substr(start));
    return out;
}

bool AppendToLogFile(const std::filesystem::path& folder, std::string_view name, std::string_view text,
                     std::string* writeError)
{
    std::filesystem::path log = platform::ResolveUserPath(name, folder);
    std::string bytes;
    std::error_code ec;
    if (std::filesystem::exists(log, ec)) {
        auto old = ReadFileBytes(log);
        // Going on without the old bytes would replace the log with the new entry alone.
        if (!old)
            return false;
        bytes = std::move(*old);
    }
    bytes += ToCrLf(text);
    return platform::WriteFileAtomically(log, bytes, writeError);
}

void ReportWriteFailure(HostMessages& messages, const std::filesystem::path& path, const std::string& writeError)
{
    // The writer names its temporary file; the reason behind it is what a user needs.
    const size_t separator = writeError.rfind(": ");
    const std::string reason = separator == std::string::npos ? writeError : writeError.substr(separator + 2);
    messages.Error(Format("error: Failed to write file: \"%s\" (%s).", path.c_str(), reason.c_str()));
}

bool AppendWaveWarning(const std::filesystem::path& folder, std::string_view text, HostMessages& messages)
{
    constexpr std::string_view kName = "WAVE_WARNING.LOG";
    std::string error;
    if (AppendToLogFile(folder, kName, text, &error))
        return true;
    messages.Box("Can not open file:WAVE_WARNING.LOG");
    // The error is empty when the old log could not be read; then the box is all there is to say.
    if (!error.empty())
        ReportWriteFailure(messages, platform::ResolveUserPath(kName, folder), error);
    return false;
}

bool WriteConvertedFile(const std::filesystem::path& path, std::string_view bytes, HostMessages& messages)
{
    std::string error;
    if (platform::WriteFileAtomically(path, bytes, &error))
        return true;
    ReportWriteFailure(messages, path, error);
    return false;
}

} // namespace vawen

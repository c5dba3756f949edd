#include "files/file_bytes.h"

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

bool AppendToLogFile(const std::filesystem::path& folder, std::string_view name, std::string_view text)
{
    std::filesystem::path log = platform::ResolveUserPath(name, folder);
    std::string bytes;
    std::error_code ec;
    if (std::filesystem::exists(log, ec)) {
        auto old = ReadFileBytes(log);
        if (!old)
            return false;
        bytes = std::move(*old);
    }
    bytes += ToCrLf(text);
    return platform::WriteFileAtomically(log, bytes);
}

} // namespace vawen

// The entries of a ZIP archive in order, name and contents, for tests.
#pragma once

#include <filesystem>
#include <string>
#include <unzip.h>
#include <utility>
#include <vector>

namespace crash_report {

// Walks the archive's central directory in stored order and reads each entry whole with one read
// into a string presized from its uncompressed size. Duplicate names stay separate pairs. An
// archive that cannot be opened gives an empty list, the same result as one without entries.
inline std::vector<std::pair<std::string, std::string>> ZipEntries(const std::filesystem::path& archive)
{
    std::vector<std::pair<std::string, std::string>> entries;
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        std::string bytes(size_t(info.uncompressed_size), '\0');
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, bytes.data(), unsigned(bytes.size()));
        unzCloseCurrentFile(zip);
        entries.emplace_back(name, bytes);
    }
    unzClose(zip);
    return entries;
}

} // namespace crash_report

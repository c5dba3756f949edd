/*
 * Packs the files named in the program folder's crash file list into one zip archive.
 * ReadCrashFileList turns the list into paths and entry names, and BuildReportArchive passes those
 * that exist to AddFile one by one. Files are copied in chunks, so their size does not affect
 * memory use.
 */
#include "crash_report/report_archive.h"

#include "platform/confined_path.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <zip.h>

namespace crash_report {
namespace {

constexpr size_t kMaxEntryLength = 260;
// A count beyond any real installation's list is a damaged file.
constexpr long kMaxListed = 1024;

// The entry's date and time: the file's last change, local time.
zip_fileinfo EntryInfo(const std::filesystem::path& path)
{
    zip_fileinfo info{};
    struct stat status;
    tm local{};
    if (::stat(path.c_str(), &status) == 0 && ::localtime_r(&status.st_mtime, &local)) {
        info.tmz_date.tm_sec = uInt(local.tm_sec);
        info.tmz_date.tm_min = uInt(local.tm_min);
        info.tmz_date.tm_hour = uInt(local.tm_hour);
        info.tmz_date.tm_mday = uInt(local.tm_mday);
        info.tmz_date.tm_mon = uInt(local.tm_mon);
        // tm_year counts from 1900 while the archive takes the full year: 124 becomes 2024.
        info.tmz_date.tm_year = uInt(local.tm_year + 1900);
    }
    return info;
}

bool AddFile(zipFile archive, const ListedFile& file)
{
    const platform::FilePtr in = platform::OpenRegularFile(file.path);
    if (!in)
        return false;
    const zip_fileinfo info = EntryInfo(file.path);
    if (zipOpenNewFileInZip64(archive, file.entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) != ZIP_OK)
        return false;
    char buffer[16384];
    bool ok = true;
    // fread returns 0 at the end and on an error alike, so ferror decides below.
    for (size_t got; ok && (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;)
        ok = zipWriteInFileInZip(archive, buffer, unsigned(got)) == ZIP_OK;
    ok = ok && !std::ferror(in.get());
    // The close stands first in the condition so that the entry is closed even when copying
    // failed.
    return zipCloseFileInZip(archive) == ZIP_OK && ok;
}

} // namespace

std::vector<ListedFile> ReadCrashFileList(const std::filesystem::path& programFolder)
{
    const platform::IniFile list(platform::ResolveUserPath(kCrashFileListName, programFolder));
    const long count = list.ReadInt("LIST", "Number", 0);
    std::vector<ListedFile> files;
    // Keys run from File0 to File(count - 1). A skipped entry does not shift the numbers of the
    // others.
    for (long i = 0; i < count && i < kMaxListed; ++i) {
        const std::string entry = list.ReadString("LIST", "File" + std::to_string(i));
        if (entry.size() > kMaxEntryLength)
            continue;
        const auto path = platform::ConfinedPath(programFolder, entry);
        if (!path)
            continue;
        // Only the file name goes into the archive: an entry "logs/a.txt" is stored as "a.txt".
        files.push_back({*path, path->filename().string()});
    }
    return files;
}

bool BuildReportArchive(const std::filesystem::path& programFolder)
{
    const std::vector<ListedFile> files = ReadCrashFileList(programFolder);
    const std::string archivePath = (programFolder / kReportArchiveName).string();
    // Starts a new archive in place of an existing one.
    zipFile archive = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;
    for (const ListedFile& file : files) {
        std::error_code ec;
        // A listed file that does not exist is passed over and does not end the loop.
        if (!std::filesystem::is_regular_file(file.path, ec))
            continue;
        if (!AddFile(archive, file))
            break;
    }
    // Also reached after the break above, because zipClose writes the central directory and
    // releases the handle.
    return zipClose(archive, nullptr) == ZIP_OK;
}

} // namespace crash_report

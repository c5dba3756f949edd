/*
 * Walks a ZIP archive through minizip and unpacks entries one at a time. Open sets the handle that
 * the other steps share, and minizip keeps the current entry inside that handle, so GoToFirst or
 * GoToNext decides what GetCurrentInfo and the extraction work on. Each extraction turns the
 * entry's name into checked parts, makes the folders, tests the target, copies the data and then
 * sets the file time. Protected files have to be set before extracting, since they are compared
 * just before each write.
 */
#include "archive/archive_extractor.h"

#include "archive/archive_window.h"

#include "platform/atomic_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <unzip.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace lubrik {
namespace {

// Bytes unpacked per round in CopyCurrentEntry, so an entry of any size passes through one small
// stack buffer.
constexpr size_t kBlockSize = 2048;

unzFile Handle(void* handle)
{
    return static_cast<unzFile>(handle);
}

// Looks at the path itself and not at what it points to; a missing path gives false.
bool IsLink(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

// Creates each part below `base` in turn; a part that is a link or a file fails.
bool MakeFoldersBelow(const std::filesystem::path& base, const std::vector<std::string>& parts, size_t count)
{
    std::filesystem::path folder = base;
    for (size_t i = 0; i < count; ++i) {
        folder /= parts[i];
        std::error_code error;
        // The state of the name itself: a link to a folder shows up as a link here, not as a
        // folder, and so can't lead the later parts elsewhere.
        auto status = std::filesystem::symlink_status(folder, error);
        if (std::filesystem::is_symlink(status))
            return false;
        if (std::filesystem::is_directory(status))
            continue;
        if (std::filesystem::exists(status) || !std::filesystem::create_directory(folder, error))
            return false;
    }
    return true;
}

} // namespace

// Splits at slashes after backslashes are turned into them, and drops empty and "." parts:
// SND\.\\A.WAV gives SND and A.WAV. A name such as "." passes but yields an empty list, so callers
// must test for that as well as for nullopt.
std::optional<std::vector<std::string>> SafeEntryParts(const std::string& name)
{
    std::string path = platform::ToForwardSlashes(name);
    if (path.empty() || path[0] == '/')
        return std::nullopt;
    if (path.size() >= 2 && path[1] == ':')
        return std::nullopt;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        // Steps past the slash; after the last part this is size + 1, which ends the loop.
        start = end + 1;
    }
    return parts;
}

// Closes an archive that is still open first, so one object can serve several in turn. The
// protected files carry over from one archive to the next.
bool CArchiveExtractor::Open(const std::filesystem::path& archive)
{
    Close();
    zlib_filefunc64_def files = WindowedArchiveFunctions();
    handle_ = unzOpen2_64(archive.c_str(), &files);
    if (handle_) {
        defaultFolder_ = archive;
        defaultFolder_.replace_extension();
    }
    return IsOpen();
}

// False when nothing was open or minizip reports an error; the handle is gone either way, so a
// second call does no harm.
bool CArchiveExtractor::Close()
{
    if (!handle_)
        return false;
    unzCloseCurrentFile(Handle(handle_));
    bool closed = unzClose(Handle(handle_)) == UNZ_OK;
    handle_ = nullptr;
    return closed;
}

// Kept in canonical form, because IsProtected compares canonical paths; another spelling of the
// same file, through ".." or a linked folder, still matches.
void CArchiveExtractor::SetProtectedFiles(std::vector<std::filesystem::path> files)
{
    protectedFiles_.clear();
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        protectedFiles_.push_back(std::filesystem::weakly_canonical(file, error));
    }
}

int CArchiveExtractor::GetEntryCount() const
{
    unz_global_info64 info{};
    if (!handle_ || unzGetGlobalInfo64(Handle(handle_), &info) != UNZ_OK)
        return 0;
    return static_cast<int>(info.number_entry);
}

// A null extension matches every entry. The name comes from GetCurrentInfo, so folders end at a
// backslash, and a dot before the last one belongs to a folder: SND.V1\DRUM has no extension.
bool CArchiveExtractor::MatchesExtension(const char* extension) const
{
    if (!extension)
        return true;
    ArchiveEntryInfo info;
    if (!GetCurrentInfo(info))
        return false;
    size_t dot = info.name.rfind('.');
    size_t folder = info.name.rfind('\\');
    if (dot == std::string::npos || (folder != std::string::npos && folder > dot))
        return false;
    return platform::EqualsNoCase(std::string_view(info.name).substr(dot + 1), extension);
}

bool CArchiveExtractor::GoToFirst(const char* extension)
{
    if (!handle_ || unzGoToFirstFile(Handle(handle_)) != UNZ_OK)
        return false;
    return MatchesExtension(extension) || GoToNext(extension);
}

// Moves on before testing, so the current entry is never answered again. False means that no later
// entry matches.
bool CArchiveExtractor::GoToNext(const char* extension)
{
    if (!handle_)
        return false;
    while (unzGoToNextFile(Handle(handle_)) == UNZ_OK)
        if (MatchesExtension(extension))
            return true;
    return false;
}

bool CArchiveExtractor::GetCurrentInfo(ArchiveEntryInfo& info) const
{
    info = ArchiveEntryInfo{};
    if (!handle_)
        return false;
    // Asked twice: the first call gives only the lengths, the second fills strings of just that
    // size.
    unz_file_info64 raw{};
    if (unzGetCurrentFileInfo64(Handle(handle_), &raw, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // The whole name, never a cut one that could name another file.
    std::string name(raw.size_filename, '\0');
    std::string comment(raw.size_file_comment, '\0');
    // The extra byte lets minizip put its closing zero on the string's own terminator.
    if (unzGetCurrentFileInfo64(Handle(handle_), &raw, name.data(), name.size() + 1, nullptr, 0, comment.data(),
                                comment.size() + 1) != UNZ_OK)
        return false;
    for (char& c : name)
        if (c == '/')
            c = '\\';
    info.name = std::move(name);
    info.comment = std::move(comment);
    info.versionMadeBy = static_cast<uint32_t>(raw.version);
    info.versionNeeded = static_cast<uint32_t>(raw.version_needed);
    info.flags = static_cast<uint32_t>(raw.flag);
    info.compressionMethod = static_cast<uint32_t>(raw.compression_method);
    info.dosDateTime = static_cast<uint32_t>(raw.dosDate);
    info.crc = static_cast<uint32_t>(raw.crc);
    info.compressedSize = raw.compressed_size;
    info.uncompressedSize = raw.uncompressed_size;
    info.internalAttributes = static_cast<uint32_t>(raw.internal_fa);
    info.externalAttributes = static_cast<uint32_t>(raw.external_fa);
    // A ZIP folder entry is known by the slash at the end of its name, already turned into a
    // backslash here.
    info.isFolder = !info.name.empty() && info.name.back() == '\\';
    return true;
}

bool CArchiveExtractor::IsProtected(const std::filesystem::path& target) const
{
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(target, error);
    for (const std::filesystem::path& file : protectedFiles_)
        if (canonical == file)
            return true;
    return false;
}

bool CArchiveExtractor::CopyCurrentEntry(const std::filesystem::path& target)
{
    platform::AtomicFileWriter writer(target);
    if (!writer.IsOpen() || unzOpenCurrentFile(Handle(handle_)) != UNZ_OK)
        return false;
    char block[kBlockSize];
    bool copied = true;
    for (;;) {
        int read = unzReadCurrentFile(Handle(handle_), block, sizeof block);
        if (read == 0)
            break;
        if (read < 0 || !writer.Write(block, static_cast<size_t>(read))) {
            copied = false;
            break;
        }
    }
    // Closing the entry checks its CRC once it was read to the end.
    if (unzCloseCurrentFile(Handle(handle_)) != UNZ_OK)
        copied = false;
    // Without Commit the writer discards what it wrote: no partial file.
    return copied && writer.Commit();
}

// Tells an entry turned down for its name or target (Refused) from one that could not be read or
// written (Failed), because ExtractAllTo goes on after the first and stops at the second. The
// checks come before CopyCurrentEntry, so a refused entry leaves no file, though folders made for
// it may remain.
CArchiveExtractor::Outcome CArchiveExtractor::ExtractCurrentEntry(const std::filesystem::path& folder, bool flatten)
{
    ArchiveEntryInfo info;
    if (!CreateFolderChain(folder) || !GetCurrentInfo(info))
        return Outcome::Failed;
    if (info.isFolder)
        return Outcome::Skipped;
    std::optional<std::vector<std::string>> parts = SafeEntryParts(info.name);
    if (!parts || parts->empty())
        return Outcome::Refused;
    // Runs after the whole name was checked, so flattening doesn't rescue a name with a ".." part.
    if (flatten)
        parts = std::vector<std::string>{parts->back()};
    // All parts but the last are folders; a flattened entry has one part, so none are made.
    if (!MakeFoldersBelow(folder, *parts, parts->size() - 1))
        return Outcome::Refused;
    std::filesystem::path target = folder;
    for (const std::string& part : *parts)
        target /= part;
    std::error_code error;
    if (IsLink(target) || std::filesystem::is_directory(target, error) || IsProtected(target))
        return Outcome::Refused;
    if (!CopyCurrentEntry(target))
        return Outcome::Failed;
    // The result is not used: an entry whose time can't be set still counts as written.
    SetFileTimeFromDos(target, info.dosDateTime);
    return Outcome::Written;
}

// A folder entry counts as success although nothing is written for it.
bool CArchiveExtractor::ExtractCurrent(const std::optional<std::filesystem::path>& folder, bool flatten)
{
    if (!handle_)
        return false;
    Outcome outcome = ExtractCurrentEntry(folder ? *folder : defaultFolder_, flatten);
    return outcome == Outcome::Written || outcome == Outcome::Skipped;
}

// An archive without entries gives false too.
bool CArchiveExtractor::ExtractAllTo(const std::filesystem::path& folder, bool flatten)
{
    if (!handle_ || folder.empty() || !CreateFolderChain(folder) || GetEntryCount() == 0 || !GoToFirst())
        return false;
    bool allWritten = true;
    do {
        switch (ExtractCurrentEntry(folder, flatten)) {
        case Outcome::Written:
        case Outcome::Skipped:
            break;
        case Outcome::Refused: // the other entries are still the archive's own
            allWritten = false;
            break;
        case Outcome::Failed:
            return false;
        }
    } while (GoToNext());
    return allWritten;
}

bool CArchiveExtractor::ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                       bool flatten, std::vector<std::filesystem::path> protectedFiles)
{
    CArchiveExtractor extractor;
    if (!extractor.Open(archive))
        return false;
    extractor.SetProtectedFiles(std::move(protectedFiles));
    return extractor.ExtractAllTo(folder, flatten);
}

bool CArchiveExtractor::CreateFolderChain(const std::filesystem::path& folder)
{
    if (folder.empty())
        return false;
    std::error_code error;
    if (std::filesystem::exists(folder, error))
        return std::filesystem::is_directory(folder, error);
    std::filesystem::create_directories(folder, error);
    return !error && std::filesystem::is_directory(folder, error);
}

// Unpacks the bit fields of a DOS time, whose years count from 1980 and whose seconds count in
// twos. Date 0x5A21 holds year 45, month 1, day 1, giving tm_year 125 and tm_mon 0; time 0x6C8A
// gives 13:36 and 10 * 2 = 20 seconds.
bool CArchiveExtractor::SetFileTimeFromDos(const std::filesystem::path& file, uint32_t dosDateTime)
{
    uint32_t date = dosDateTime >> 16;
    uint32_t time = dosDateTime & 0xFFFF;
    std::tm local{};
    local.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
    local.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    local.tm_mday = static_cast<int>(date & 0x1F);
    local.tm_hour = static_cast<int>((time >> 11) & 0x1F);
    local.tm_min = static_cast<int>((time >> 5) & 0x3F);
    local.tm_sec = static_cast<int>((time & 0x1F) * 2);
    local.tm_isdst = -1; // the archive's times are local times
    std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1))
        return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT; // the last access stays
    times[1].tv_sec = seconds;
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace lubrik

// Unpacks the ZIP-format sound archives that a Lu script names. Archives
// are outside input: an entry whose name would leave the destination
// folder, pass through a symbolic link or replace a protected file is
// refused and nothing is written for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lubrik {

struct ArchiveEntryInfo {
    std::string name; // the entry's path in the archive, '\' between folders
    std::string comment;
    uint32_t versionMadeBy = 0;
    uint32_t versionNeeded = 0;
    uint32_t flags = 0;
    uint32_t compressionMethod = 0;
    uint32_t dosDateTime = 0; // date in the high 16 bits, time in the low 16 bits
    uint32_t crc = 0;
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    uint32_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    bool isFolder = false;
};

class CArchiveExtractor {
public:
    CArchiveExtractor() = default;
    explicit CArchiveExtractor(const std::filesystem::path& archive) { Open(archive); }
    virtual ~CArchiveExtractor() { Close(); }
    CArchiveExtractor(const CArchiveExtractor&) = delete;
    CArchiveExtractor& operator=(const CArchiveExtractor&) = delete;

    bool Open(const std::filesystem::path& archive);
    bool Close();
    bool IsOpen() const { return handle_ != nullptr; }
    // The archive's path without its extension: SOUND.SDZ unpacks into SOUND.
    const std::filesystem::path& DefaultFolder() const { return defaultFolder_; }

    // Files that no entry may replace (the running compile's own files).
    void SetProtectedFiles(std::vector<std::filesystem::path> files);

    int GetEntryCount() const;
    // With an extension (no dot), the first or next entry whose extension
    // equals it without regard to case.
    bool GoToFirst(const char* extension = nullptr);
    bool GoToNext(const char* extension = nullptr);
    bool GetCurrentInfo(ArchiveEntryInfo& info) const;
    // Writes the current entry into the folder (none: the default folder);
    // `flatten` drops the entry's own folders.
    bool ExtractCurrent(const std::optional<std::filesystem::path>& folder, bool flatten);
    // Every entry; false when any was refused or failed (a failed write
    // stops at that entry).
    bool ExtractAllTo(const std::filesystem::path& folder, bool flatten);

    static bool ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& folder, bool flatten,
                               std::vector<std::filesystem::path> protectedFiles = {});
    static bool CreateFolderChain(const std::filesystem::path& folder);
    static bool SetFileTimeFromDos(const std::filesystem::path& file, uint32_t dosDateTime);

private:
    enum class Outcome { Written, Skipped, Refused, Failed };
    Outcome ExtractCurrentEntry(const std::filesystem::path& folder, bool flatten);
    bool CopyCurrentEntry(const std::filesystem::path& target);
    bool MatchesExtension(const char* extension) const;
    bool IsProtected(const std::filesystem::path& target) const;

    void* handle_ = nullptr;
    std::filesystem::path defaultFolder_;
    std::vector<std::filesystem::path> protectedFiles_;
};

// The parts of an entry name below the destination folder, or nothing when
// the name is absolute, carries a drive letter or a ".." part.
std::optional<std::vector<std::string>> SafeEntryParts(const std::string& name);

} // namespace lubrik

// report.zip: the files that crashfile.ini in the program folder lists,
// each stored under its bare name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace crash_report {

inline constexpr const char* kCrashFileListName = "crashfile.ini";
inline constexpr const char* kReportArchiveName = "report.zip";

struct ListedFile {
    std::filesystem::path path; // inside the program folder
    std::string entryName;      // the bare file name
};

// [LIST] Number and File0..File<Number-1> of crashfile.ini. Entries stay in
// the program folder: an absolute path, a ".." part or a link leading out
// is left out; a folder part descends (sub\x.log is <folder>/sub/x.log).
// Missing files are listed too; the archive skips them.
std::vector<ListedFile> ReadCrashFileList(const std::filesystem::path& programFolder);

// Writes <folder>/report.zip with the listed files that exist, stopping at
// the first that cannot be added. An empty list gives an empty archive.
// False when the archive could not be written.
bool BuildReportArchive(const std::filesystem::path& programFolder);

} // namespace crash_report

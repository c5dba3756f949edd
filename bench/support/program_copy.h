// The built program folder copied into a temporary folder: a benchmark runs
// the program (or loads its libraries) from the copy, so that nothing the
// program writes beside itself lands in the build, and the build's own
// folder is never measured in a state a run left behind.
#pragma once

#include "platform/temporary_folder.h"

#include <filesystem>

namespace bench {

// Copies every file and folder of `built` into `to` (made when missing).
inline void CopyProgramFolder(const std::filesystem::path& built, const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    fs::create_directories(to);
    fs::copy(built, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The files keep their times, as installed ones have: a settings file
    // changed moments ago is read with more care than a settled one.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(built))
        if (entry.is_regular_file())
            fs::last_write_time(to / fs::relative(entry.path(), built), entry.last_write_time());
}

class ProgramCopy {
public:
    explicit ProgramCopy(const std::filesystem::path& built) { CopyProgramFolder(built, folder_.Path()); }
    const platform::TemporaryFolder& Folder() const { return folder_; }
    std::filesystem::path Program() const { return folder_ / "ambrel"; }

private:
    platform::TemporaryFolder folder_;
};

} // namespace bench

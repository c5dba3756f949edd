// The companion libraries keep the program folder they were first loaded
// from, so the tests of a program that builds with them share one: a copy
// of the built one, made once per process.
#pragma once

#include "testsupport/test_folders.h"
#include "platform/temporary_folder.h"

#include <filesystem>

namespace shell::testing {

inline const std::filesystem::path& SharedProgramFolder()
{
    namespace fs = std::filesystem;
    static platform::TemporaryFolder folder;
    static const bool filled = [] {
        for (const fs::directory_entry& entry : fs::directory_iterator(testsupport::kProgramDir))
            if (entry.is_regular_file() && entry.path().filename() != "ambrel" && entry.path().filename() != "ambrel-ide")
                fs::copy_file(entry.path(), folder / entry.path().filename());
        fs::create_directory_symlink(fs::path(testsupport::kProgramDir) / "DLL", folder / "DLL");
        return true;
    }();
    (void)filled;
    return folder.Path();
}

} // namespace shell::testing
